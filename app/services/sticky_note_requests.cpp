/*
 * Counts requests on one shared object and hands each new count to the listeners.
 */
#include "services/sticky_note_requests.h"

StickyNoteRequests& StickyNoteRequests::instance()
{
    static StickyNoteRequests requests;
    return requests;
}

void StickyNoteRequests::requestAdd()
{
    StickyNoteRequests& requests = instance();
    ++requests.m_ticks;
    emit requests.changed(requests.m_ticks);
}
