#pragma once

#include <QHash>
#include <QString>

#include <optional>

// Slows down PIN guessing per username: the attempts for one username are checked one after
// the other, each failure widening the gap before the next check. Works in times it is given,
// so the server waits on a timer and never blocks.
class LoginThrottle {
public:
    // Attempts that may wait for one username; more are refused without a check.
    static constexpr int kMaxWaiting = 16;
    // Failures are forgotten after this long without an attempt.
    static constexpr qint64 kForgetAfterMs = 60LL * 60 * 1000;

    // Books a check for an attempt that arrives at `nowMs` and yields how long it must wait;
    // none when too many attempts wait already (refuse it without a check).
    std::optional<qint64> reserve(const QString& username, qint64 nowMs);
    // The booked check ran.
    void finish(const QString& username, bool succeeded, qint64 nowMs);

    // The gap after `failures` failures in a row: none, then 250 ms doubling up to 60 s.
    static qint64 gapAfter(int failures);
    qsizetype trackedNames() const { return m_entries.size(); }

private:
    struct Entry {
        int failures = 0;
        int waiting = 0;
        qint64 freeAtMs = 0;
        qint64 lastSeenMs = 0;
    };
    void forgetIdle(qint64 nowMs);

    QHash<QString, Entry> m_entries;
};
