/*
 * Runs callbacks once after a delay, each on its own QTimer; m_timers holds the ones still
 * pending, and firing, stop or destruction ends them.
 */
#include "services/qt_timer_source.h"

#include <QTimer>

QtTimerSource::~QtTimerSource()
{
    qDeleteAll(m_timers);
}

TimerSource::Id QtTimerSource::start(int ms, std::function<void()> callback)
{
    const Id id = m_next++;
    auto* timer = new QTimer;
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, timer,
                     [this, id, timer, callback = std::move(callback)] {
                         // Forgotten before the callback runs, so a stop of this id from inside it
                         // finds nothing.
                         m_timers.remove(id);
                         // Deferred, because deleting the timer inside its own signal would
                         // destroy the running lambda and its callback.
                         timer->deleteLater();
                         callback();
                     });
    m_timers.insert(id, timer);
    timer->start(ms);
    return id;
}

void QtTimerSource::stop(Id id)
{
    if (QTimer* timer = m_timers.take(id)) {
        timer->stop();
        timer->deleteLater();
    }
}
