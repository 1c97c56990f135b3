/*
 * Delays draft writes behind one timer, whose id in m_timer is nonzero exactly while a save is
 * pending.
 */
#include "services/draft_saver.h"

#include "services/draft_service.h"

DraftSaver::DraftSaver(QString key, Collect collect)
    : m_key(std::move(key)), m_collect(std::move(collect))
{}

DraftSaver::~DraftSaver()
{
    flush();
}

void DraftSaver::changed()
{
    cancel();
    m_timer = TimerSource::instance().start(DraftService::kSaveDelayMs, [this] {
        // Forgotten before the save: with the fired timer's id still set, flush() would write the
        // draft again.
        m_timer = 0;
        DraftService::save(m_key, m_collect());
    });
}

void DraftSaver::cancel()
{
    if (m_timer != 0) {
        TimerSource::instance().stop(m_timer);
        m_timer = 0;
    }
}

void DraftSaver::flush()
{
    if (m_timer != 0) {
        cancel();
        DraftService::save(m_key, m_collect());
    }
}

void DraftSaver::discard()
{
    cancel();
    DraftService::clear(m_key);
}
