/*
 * Spaces out the login attempts of each sender and limits the checks for unknown names across all
 * senders. An attempt that admit() does not refuse marks its sender busy until finish() is called
 * for it, so every admitted attempt needs that call, even an abandoned one. Times come from the
 * caller and must share one clock.
 */
#include "server/login_throttle.h"

#include <QList>

#include <algorithm>

LoginThrottle::Admission LoginThrottle::admit(const QString& sender, qint64 nowMs)
{
    auto it = m_entries.find(sender);
    if (it == m_entries.end()) {
        if (m_entries.size() >= kMostSenders) {
            makeRoom(nowMs);
        }
        it = m_entries.insert(sender, Entry());
    } else if (!it->busy && nowMs - it->lastSeenMs > kForgetAfterMs) {
        *it = Entry();
    }
    Entry& entry = *it;
    entry.lastSeenMs = nowMs;
    const qint64 wait = std::max<qint64>(0, entry.freeAtMs - nowMs);
    // The earlier gap may have run out while the attempt is still being checked, so the wait named
    // is at least kFirstGapMs.
    if (entry.busy) {
        // One attempt of a sender at a time: a burst is answered at once, not queued.
        return {Admission::Kind::refused, std::max(wait, kFirstGapMs)};
    }
    if (wait > kLongestHoldMs) {
        return {Admission::Kind::refused, wait};
    }
    entry.busy = true;
    return {wait == 0 ? Admission::Kind::now : Admission::Kind::after, wait};
}

void LoginThrottle::finish(const QString& sender, Outcome outcome, qint64 nowMs)
{
    const auto it = m_entries.find(sender);
    if (it == m_entries.end()) {
        return;
    }
    it->busy = false;
    it->lastSeenMs = nowMs;
    switch (outcome) {
    case Outcome::succeeded:
        m_entries.erase(it);
        return;
    case Outcome::failed:
        ++it->failures;
        it->freeAtMs = nowMs + gapAfter(it->failures);
        return;
    // No verdict was reached, so the failure count and the gap stay as they were.
    case Outcome::abandoned:
        return;
    }
}

bool LoginThrottle::takeUnknownCheck(qint64 nowMs)
{
    // Counted in thousandths of a check, so that the rate adds up exactly.
    const qint64 elapsed = std::max<qint64>(0, nowMs - m_unknownFilledAtMs);
    m_unknownFilledAtMs = nowMs;
    // Milliseconds times checks per second gives thousandths of a check: at a rate of 5, 200 ms
    // would add 1,000, one whole check.
    m_unknownMilli =
        std::min<qint64>(kUnknownBurst * 1000LL, m_unknownMilli + elapsed * kUnknownPerSecond);
    if (m_unknownMilli < 1000) {
        return false;
    }
    m_unknownMilli -= 1000;
    return true;
}

qint64 LoginThrottle::gapAfter(int failures)
{
    if (failures <= 0) {
        return 0;
    }
    // The first failure gives kFirstGapMs, the second twice that, the third four times. The shift
    // stops at 20 so that a long run of failures cannot overflow it before the upper limit
    // applies.
    const int doublings = std::min(failures - 1, 20);
    return std::min(kFirstGapMs << doublings, kLongestGapMs);
}

void LoginThrottle::makeRoom(qint64 nowMs)
{
    m_entries.removeIf([nowMs](const auto& item) {
        return !item.value().busy && nowMs - item.value().lastSeenMs > kForgetAfterMs;
    });
    if (m_entries.size() < kMostSenders) {
        return;
    }
    // Still full: the eighth seen longest ago makes room, so that this runs rarely.
    QList<qint64> seen;
    seen.reserve(m_entries.size());
    for (const Entry& entry : std::as_const(m_entries)) {
        if (!entry.busy) seen.append(entry.lastSeenMs);
    }
    // Every entry is busy, and an attempt under way keeps its entry.
    if (seen.isEmpty()) {
        return;
    }
    // With 80 idle entries the index is 79 / 8 = 9, so the ten oldest go, along with any that tie
    // with the tenth.
    const auto cut = seen.begin() + (seen.size() - 1) / 8;
    std::nth_element(seen.begin(), cut, seen.end());
    const qint64 threshold = *cut;
    m_entries.removeIf([threshold](const auto& item) {
        return !item.value().busy && item.value().lastSeenMs <= threshold;
    });
}
