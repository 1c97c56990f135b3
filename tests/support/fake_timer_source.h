#pragma once

#include <QMap>

#include <functional>
#include <utility>

#include "services/timer_source.h"
#include "support/fake_clock.h"

// Timers that fire only when the test moves time on. Installed for the lifetime of the object;
// moves a FakeClock along when one is given.
class FakeTimerSource : public TimerSource {
public:
    // Installs a fresh source and returns it; TimerSource owns it.
    static FakeTimerSource& install(FakeClock* clock = nullptr)
    {
        auto source = std::make_unique<FakeTimerSource>(clock);
        FakeTimerSource& ref = *source;
        TimerSource::setInstance(std::move(source));
        return ref;
    }

    explicit FakeTimerSource(FakeClock* clock = nullptr) : m_clock(clock) {}

    Id start(int ms, std::function<void()> callback) override
    {
        const Id id = m_next++;
        m_timers.insert(id, {m_now + ms, std::move(callback)});
        return id;
    }

    void stop(Id id) override { m_timers.remove(id); }

    // Fires, in order of their due time, every timer due within the next `ms` milliseconds,
    // including timers that the fired callbacks start.
    void advance(qint64 ms)
    {
        const qint64 end = m_now + ms;
        while (true) {
            auto next = m_timers.end();
            for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
                if (it->first <= end && (next == m_timers.end() || it->first < next->first)) {
                    next = it;
                }
            }
            if (next == m_timers.end()) {
                break;
            }
            moveTo(next->first);
            auto callback = std::move(next->second);
            m_timers.erase(next);
            callback();
        }
        moveTo(end);
    }

    int activeCount() const { return m_timers.size(); }
    qint64 now() const { return m_now; }

private:
    void moveTo(qint64 t)
    {
        if (m_clock) {
            m_clock->advance(t - m_now);
        }
        m_now = t;
    }

    FakeClock* m_clock;
    qint64 m_now = 0;
    Id m_next = 1;
    QMap<Id, std::pair<qint64, std::function<void()>>> m_timers;
};
