/*
 * Implements TimerSource with one QTimer per start, known by its id.
 */
#pragma once

#include <QHash>

#include "services/timer_source.h"

class QTimer;

// Timers of the Qt event loop.
class QtTimerSource : public TimerSource {
public:
    ~QtTimerSource() override;
    Id start(int ms, std::function<void()> callback) override;
    void stop(Id id) override;

private:
    // Pending timers only, owned here since they have no parent.
    QHash<Id, QTimer*> m_timers;
    Id m_next = 1;
};
