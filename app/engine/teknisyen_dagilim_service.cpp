/*
 * Sorts open service requests into today's work per technician and today's unassigned ones. One
 * pass filters and distributes the requests, and a second orders each technician's list.
 */
#include "engine/teknisyen_dagilim_service.h"

#include <algorithm>

TeknisyenDagilimOzet TeknisyenDagilimService::evaluate(const QList<ServisTalebi>& talepler,
                                                       const QDateTime& reference)
{
    // Days are compared in local time, so a request just after local midnight belongs to the new
    // day.
    const QDate today = reference.toLocalTime().date();
    const auto sameDay = [&today](qint64 ms) {
        return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime().date() == today;
    };
    TeknisyenDagilimOzet ozet;
    for (const ServisTalebi& talep : talepler) {
        if (talep.durum == ServisDurumu::tamamlandi || talep.durum == ServisDurumu::iptal) {
            continue;
        }
        const bool planlanmisBugun = talep.planlanmaTs && sameDay(*talep.planlanmaTs);
        // Started or given out but not put on the calendar: still the technician's work.
        const bool planlanmamisAktif =
            !talep.planlanmaTs &&
            (talep.durum == ServisDurumu::atandi || talep.durum == ServisDurumu::devamEdiyor ||
             talep.durum == ServisDurumu::sahaTamamlandi);
        if (!planlanmisBugun && !planlanmamisAktif) {
            continue;
        }
        // An unplanned active request without a technician enters neither list.
        if (talep.teknisyenId) {
            ozet.teknisyenIsleri[*talep.teknisyenId].append(talep);
        } else if (planlanmisBugun) {
            ozet.atanmamisBugun.append(talep);
        }
    }
    for (QList<ServisTalebi>& isler : ozet.teknisyenIsleri) {
        std::stable_sort(isler.begin(), isler.end(),
                         [](const ServisTalebi& a, const ServisTalebi& b) {
                             // When either time is missing, only a planned request goes before an
                             // unplanned one. Two unplanned ones compare as equal, and the stable
                             // sort keeps them in the order given.
                             if (!a.planlanmaTs || !b.planlanmaTs) {
                                 return a.planlanmaTs.has_value() && !b.planlanmaTs.has_value();
                             }
                             return *a.planlanmaTs < *b.planlanmaTs;
                         });
    }
    return ozet;
}
