/*
 * Holds one callable and runs it on the first exposure or at the timeout, whichever comes first.
 */
#include "widgets/after_first_frame.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <utility>

AfterFirstFrame::AfterFirstFrame(QWindow* window, std::function<void()> work)
    : QObject(window), m_window(window), m_work(std::move(work))
{
    window->installEventFilter(this);
    QTimer::singleShot(kLatestMs, this, &AfterFirstFrame::run);
}

bool AfterFirstFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::Expose && m_window->isExposed()) {
        m_window->removeEventFilter(this);
        // Queued: the exposure is painted right after this filter returns.
        QTimer::singleShot(0, this, &AfterFirstFrame::run);
    }
    return QObject::eventFilter(watched, event);
}

void AfterFirstFrame::run()
{
    if (!m_work) {
        return;
    }
    // Emptying m_work before the call makes a second run() return early, even from an event loop
    // nested in the work.
    const std::function<void()> work = std::exchange(m_work, {});
    deleteLater();
    work();
}
