#pragma once

#include <QHash>
#include <QString>

// Slows down PIN guessing without locking anybody out. Each sender (a client's address) has
// its own gap after failed logins: none at first, then 250 ms doubling up to one minute, and
// one attempt of its own at a time; what another sender does never delays it. A short gap is
// waited out, a longer one is answered "try again in n seconds". Besides, checks of names that
// have no account share one rate, as they cost the machine a hash each and open nothing.
// Works in times it is given, so the server waits on timers and never blocks.
class LoginThrottle {
public:
    static constexpr qint64 kFirstGapMs = 250;
    static constexpr qint64 kLongestGapMs = 60'000;
    // A gap this short is waited out before the check instead of being refused.
    static constexpr qint64 kLongestHoldMs = 2'000;
    // Failures are forgotten after this long without an attempt.
    static constexpr qint64 kForgetAfterMs = 60LL * 60 * 1000;
    // Senders kept at most; the longest idle ones make room.
    static constexpr qsizetype kMostSenders = 4096;
    // Checks of names without an account: a burst of this many, then this many a second.
    static constexpr int kUnknownBurst = 10;
    static constexpr int kUnknownPerSecond = 20;

    struct Admission {
        enum class Kind { now, after, refused };
        Kind kind = Kind::now;
        // How long to wait (after) or until a new attempt is worth sending (refused).
        qint64 waitMs = 0;
    };
    enum class Outcome { succeeded, failed, abandoned };

    // An attempt of `sender` arrives at `nowMs`. Unless it is refused, the sender's turn is
    // taken until `finish`.
    Admission admit(const QString& sender, qint64 nowMs);
    // The admitted attempt ended: a failure widens the sender's gap, a success clears it, an
    // attempt whose client left before its answer counts for nothing.
    void finish(const QString& sender, Outcome outcome, qint64 nowMs);
    // Whether a check of a name without an account may run now; when not, the server answers
    // it without the hash.
    bool takeUnknownCheck(qint64 nowMs);

    // The gap after `failures` failures in a row.
    static qint64 gapAfter(int failures);
    qsizetype trackedSenders() const { return m_entries.size(); }
    // Failures in a row of the sender that still count.
    int failuresOf(const QString& sender) const { return m_entries.value(sender).failures; }

private:
    struct Entry {
        int failures = 0;
        qint64 freeAtMs = 0;
        qint64 lastSeenMs = 0;
        bool busy = false;
    };
    void makeRoom(qint64 nowMs);

    QHash<QString, Entry> m_entries;
    qint64 m_unknownMilli = kUnknownBurst * 1000LL;
    qint64 m_unknownFilledAtMs = 0;
};
