/*
 * Works out when equipment is next due for maintenance and lists what is already due. load() reads
 * equipment and requests from the database and hands them to evaluate(), which asks nextDue()
 * about each piece.
 */
#include "engine/bakim_takibi_service.h"

#include <algorithm>

#include "db/database_helper.h"

std::optional<QDateTime> BakimTakibiService::nextDue(const Ekipman& ekipman,
                                                     const QList<ServisTalebi>& talepler)
{
    if (!ekipman.bakimPeriyoduGun) {
        return std::nullopt;
    }
    std::optional<qint64> lastService;
    for (const ServisTalebi& talep : talepler) {
        // The latest completion wins, whatever order the requests come in. Equipment without an id
        // matches no request and falls back to its own dates.
        if (ekipman.id && talep.ekipmanId == ekipman.id &&
            talep.durum == ServisDurumu::tamamlandi && talep.tamamlanmaTs &&
            (!lastService || *talep.tamamlanmaTs > *lastService)) {
            lastService = talep.tamamlanmaTs;
        }
    }
    const qint64 base = lastService.value_or(ekipman.kurulumTarihi.value_or(ekipman.createdAt));
    // Fixed 24-hour days, not calendar days.
    return QDateTime::fromMSecsSinceEpoch(base + *ekipman.bakimPeriyoduGun * kDayMs);
}

QList<BakimDurumu> BakimTakibiService::evaluate(const QList<Ekipman>& ekipmanlar,
                                                const QList<ServisTalebi>& talepler, qint64 now)
{
    QList<BakimDurumu> due;
    for (const Ekipman& ekipman : ekipmanlar) {
        const std::optional<QDateTime> date = nextDue(ekipman, talepler);
        if (date && date->toMSecsSinceEpoch() <= now) {
            // Equipment without an id is reported under 0.
            due.append({ekipman.id.value_or(0), *date});
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const BakimDurumu& a, const BakimDurumu& b) {
        return a.dueDate < b.dueDate;
    });
    return due;
}

QList<BakimDurumu> BakimTakibiService::load(qint64 nowMs)
{
    DatabaseHelper& db = DatabaseHelper::instance();
    const QList<Ekipman> ekipmanlar = db.service().getAllEkipmanlar();
    const QList<ServisTalebi> talepler = db.service().getServisTalepleri();
    return evaluate(ekipmanlar, talepler, nowMs);
}
