#include "server/login_throttle.h"

#include <algorithm>

namespace {
constexpr qint64 kFirstGapMs = 250;
constexpr qint64 kLongestGapMs = 60'000;
// Idle names are swept only once the table grows past this.
constexpr qsizetype kSweepFrom = 1000;
}  // namespace

std::optional<qint64> LoginThrottle::reserve(const QString& username, qint64 nowMs)
{
    if (m_entries.size() >= kSweepFrom) {
        forgetIdle(nowMs);
    }
    Entry& entry = m_entries[username];
    if (entry.waiting == 0 && nowMs - entry.lastSeenMs > kForgetAfterMs) {
        entry = Entry();
    }
    if (entry.waiting >= kMaxWaiting) {
        return std::nullopt;
    }
    const qint64 startMs = std::max(nowMs, entry.freeAtMs);
    ++entry.waiting;
    // Until the check runs, count it as a failure: a burst waits in a growing queue.
    entry.freeAtMs = startMs + gapAfter(entry.failures + entry.waiting);
    entry.lastSeenMs = nowMs;
    return startMs - nowMs;
}

void LoginThrottle::finish(const QString& username, bool succeeded, qint64 nowMs)
{
    auto it = m_entries.find(username);
    if (it == m_entries.end()) {
        return;
    }
    it->waiting = std::max(0, it->waiting - 1);
    it->lastSeenMs = nowMs;
    if (succeeded) {
        it->failures = 0;
        if (it->waiting == 0) {
            m_entries.erase(it);
        }
    } else {
        ++it->failures;
    }
}

qint64 LoginThrottle::gapAfter(int failures)
{
    if (failures <= 0) {
        return 0;
    }
    const int doublings = std::min(failures - 1, 20);
    return std::min(kFirstGapMs << doublings, kLongestGapMs);
}

void LoginThrottle::forgetIdle(qint64 nowMs)
{
    m_entries.removeIf([nowMs](const auto& item) {
        const Entry& entry = item.value();
        return entry.waiting == 0 && nowMs - entry.lastSeenMs > kForgetAfterMs;
    });
}
