#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

#include "stall_stacks.h"

// The longest stall of the event loop, measured by a 5 ms timer on the UI thread while the
// probe lives.
class StallProbe {
public:
    StallProbe()
    {
        StallStacks::startIfAsked();
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            StallStacks::tick();
            const qint64 gap = m_since.restart();
            m_longest = std::max(m_longest, gap);
            m_longestWithBench = std::max(m_longestWithBench, m_carried + gap);
            m_carried = 0;
        });
        m_since.start();
        m_timer.start();
    }
    ~StallProbe() { StallStacks::stop(); }
    StallProbe(const StallProbe&) = delete;
    StallProbe& operator=(const StallProbe&) = delete;
    // The gap since the last tick counts too: a stall that has not ended yet.
    qint64 longestMs() const { return std::max(m_longest, m_since.elapsed()); }
    // The same with the bench's own work counted in, as it was measured before that work was
    // left out.
    qint64 longestWithBenchMs() const
    {
        return std::max({longestMs(), m_longestWithBench, m_carried + m_since.elapsed()});
    }
    // Runs the bench's own work (a picture of the complete page, which the program never
    // draws) outside the measure: the gap up to it counts, the work itself does not.
    template <class Work>
    void outside(Work work)
    {
        const qint64 upTo = m_since.elapsed();
        m_longest = std::max(m_longest, upTo);
        QElapsedTimer working;
        working.start();
        work();
        m_carried += upTo + working.elapsed();
        m_since.restart();
        StallStacks::tick();
    }

private:
    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
    qint64 m_longestWithBench = 0;
    qint64 m_carried = 0;
};
