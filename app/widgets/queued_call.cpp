#include "widgets/queued_call.h"

#include <QTimer>

void QueuedCall::request()
{
    if (m_queued) {
        return;
    }
    m_queued = true;
    // Tied to the context: a page gone before its turn runs nothing.
    QTimer::singleShot(0, m_context, [this] {
        m_queued = false;
        m_call();
    });
}
