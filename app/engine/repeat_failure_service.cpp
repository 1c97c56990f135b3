/*
 * Picks the latest completed request within the time window in one pass over the list; the
 * overload without a time supplies the clock's now.
 */
#include "engine/repeat_failure_service.h"

#include "utils/clock.h"

std::optional<ServisTalebi> RepeatFailureService::findRecentCompleted(
    const QList<ServisTalebi>& requests, std::optional<qint64> excludeId)
{
    return findRecentCompleted(requests, excludeId, Clock::nowMs());
}

std::optional<ServisTalebi> RepeatFailureService::findRecentCompleted(
    const QList<ServisTalebi>& requests, std::optional<qint64> excludeId, qint64 nowMs)
{
    const ServisTalebi* held = nullptr;
    for (const ServisTalebi& talep : requests) {
        // A completion exactly 30 days old still counts, and so does one later than nowMs, whose
        // age is negative.
        if ((excludeId && talep.id == excludeId) || talep.durum != ServisDurumu::tamamlandi ||
            !talep.tamamlanmaTs || nowMs - *talep.tamamlanmaTs > kWindowMs) {
            continue;
        }
        // Also skips equal times, which keeps the earlier entry in the list.
        if (held && *held->tamamlanmaTs >= *talep.tamamlanmaTs) {
            continue;
        }
        held = &talep;
    }
    return held ? std::optional<ServisTalebi>(*held) : std::nullopt;
}
