#include "services/cari_aging_service.h"

#include <algorithm>

#include "db/database_helper.h"
#include "utils/clock.h"

namespace {

constexpr qint64 kDayMs = 86'400'000;

int bucketFor(qint64 ageDays)
{
    if (ageDays <= 30) {
        return 0;
    }
    if (ageDays <= 60) {
        return 1;
    }
    if (ageDays <= 90) {
        return 2;
    }
    return 3;
}

}  // namespace

const QStringList& CariAgingService::bucketLabels()
{
    static const QStringList labels{QStringLiteral("0-30 gün"), QStringLiteral("31-60 gün"),
                                    QStringLiteral("61-90 gün"), QStringLiteral("90+ gün")};
    return labels;
}

QList<NettedDebt> CariAgingService::nettedOverdueDebts(const QList<CariHareket>& movements,
                                                       std::optional<QDateTime> now)
{
    const qint64 nowMs = now ? now->toMSecsSinceEpoch() : Clock::nowMs();
    QList<const CariHareket*> debts;
    double pool = 0;
    for (const CariHareket& movement : movements) {
        if (movement.tur == CariHareketTuru::borc) {
            debts.append(&movement);
        } else {
            pool += movement.amount;
        }
    }
    std::stable_sort(debts.begin(), debts.end(),
                     [](const CariHareket* a, const CariHareket* b) { return a->ts < b->ts; });
    QList<NettedDebt> open;
    for (const CariHareket* debt : debts) {
        double rest = debt->amount;
        // Undated and not yet due debts take their share of the pool too, in their turn.
        if (pool > 0) {
            const double taken = std::min(rest, pool);
            rest -= taken;
            pool -= taken;
        }
        if (rest > kSettledBelow && debt->dueDate && *debt->dueDate < nowMs) {
            open.append({debt->employeeId, rest, QDateTime::fromMSecsSinceEpoch(*debt->dueDate)});
        }
    }
    return open;
}

QList<std::pair<qint64, QList<CariHareket>>> CariAgingService::groupByPerson(
    const QList<CariHareket>& movements)
{
    QList<std::pair<qint64, QList<CariHareket>>> groups;
    QHash<qint64, qsizetype> slot;
    for (const CariHareket& movement : movements) {
        auto found = slot.constFind(movement.employeeId);
        if (found == slot.constEnd()) {
            found = slot.insert(movement.employeeId, groups.size());
            groups.append(std::pair(movement.employeeId, QList<CariHareket>()));
        }
        groups[*found].second.append(movement);
    }
    return groups;
}

QList<NettedDebt> CariAgingService::nettedOverdueAcrossAll(const QList<CariHareket>& movements,
                                                           std::optional<QDateTime> now)
{
    QList<NettedDebt> all;
    for (const auto& [id, own] : groupByPerson(movements)) {
        all.append(nettedOverdueDebts(own, now));
    }
    return all;
}

QList<AgingBucket> CariAgingService::evaluate(const QList<CariHareket>& movements,
                                              std::optional<QDateTime> now)
{
    const QDateTime moment = now ? *now : Clock::now();
    QList<AgingBucket> buckets;
    for (const QString& label : bucketLabels()) {
        buckets.append({label, 0});
    }
    for (const NettedDebt& debt : nettedOverdueDebts(movements, moment)) {
        const qint64 ageDays = debt.dueDate.msecsTo(moment) / kDayMs;
        buckets[bucketFor(ageDays)].amount += debt.remaining;
    }
    return buckets;
}

QList<CariAging> CariAgingService::evaluateAll(
    const QList<std::pair<qint64, QList<CariHareket>>>& movementsByPerson,
    const QHash<qint64, QString>& names, std::optional<QDateTime> now)
{
    QList<CariAging> rows;
    for (const auto& [id, movements] : movementsByPerson) {
        CariAging row{id, names.value(id, QStringLiteral("Bilinmeyen")), evaluate(movements, now)};
        if (row.total() > 0) {
            rows.append(std::move(row));
        }
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const CariAging& a, const CariAging& b) { return a.total() > b.total(); });
    return rows;
}

QList<CariAging> CariAgingService::loadAll()
{
    DatabaseHelper& db = DatabaseHelper::instance();
    const QList<CariHareket> movements = db.cari().getAllCariHareketler();
    QHash<qint64, QString> names;
    for (const Employee& person : db.persons().getEmployees()) {
        if (person.id) {
            names.insert(*person.id, person.fullName);
        }
    }
    return evaluateAll(groupByPerson(movements), names);
}
