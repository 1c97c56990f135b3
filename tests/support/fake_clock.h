#pragma once

#include <QDateTime>

#include <atomic>

#include "support/background_work.h"
#include "utils/clock.h"

// Sets the program's clock for the lifetime of the object. Work still running off the window's
// thread ends before the clock goes back; until then it may read the moment while the test moves
// it.
class FakeClock {
public:
    explicit FakeClock(qint64 nowMs) : m_now(nowMs) { install(); }
    explicit FakeClock(const QDateTime& now) : m_now(now.toMSecsSinceEpoch()) { install(); }
    ~FakeClock()
    {
        waitForBackgroundWork();
        Clock::setSourceForTesting({});
    }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    void set(qint64 nowMs) { m_now = nowMs; }
    void set(const QDateTime& now) { m_now = now.toMSecsSinceEpoch(); }
    void advance(qint64 ms) { m_now += ms; }
    qint64 now() const { return m_now; }

private:
    void install()
    {
        Clock::setSourceForTesting([this] { return m_now.load(); });
    }
    std::atomic<qint64> m_now;
};
