#include "services/cari_aging_service.h"

#include <algorithm>
#include <vector>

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

namespace {

// Local date-times of due dates, made once per distinct moment: the local conversion reads the
// zone each time, and due dates are mostly a few day starts.
class DueDates {
public:
    QDateTime at(qint64 ms)
    {
        auto found = m_made.constFind(ms);
        if (found == m_made.constEnd()) {
            found = m_made.insert(ms, QDateTime::fromMSecsSinceEpoch(ms));
        }
        return *found;
    }

private:
    QHash<qint64, QDateTime> m_made;
};

// One person's movements, debts sorted by time stamp: takes the payments into one pool, lets
// it settle the debts oldest first and appends the overdue rests.
template <typename Range>
void netInto(QList<NettedDebt>& out, const Range& movements, qint64 nowMs, DueDates& dueDates)
{
    double pool = 0;
    for (const CariHareket* movement : movements) {
        if (movement->tur == CariHareketTuru::odeme) {
            pool += movement->amount;
        }
    }
    for (const CariHareket* debt : movements) {
        if (debt->tur != CariHareketTuru::borc) {
            continue;
        }
        double rest = debt->amount;
        // Undated and not yet due debts take their share of the pool too, in their turn.
        if (pool > 0) {
            const double taken = std::min(rest, pool);
            rest -= taken;
            pool -= taken;
        }
        if (rest > CariAgingService::kSettledBelow && debt->dueDate && *debt->dueDate < nowMs) {
            out.append({debt->employeeId, rest, dueDates.at(*debt->dueDate)});
        }
    }
}

bool byTimeStamp(const CariHareket* a, const CariHareket* b)
{
    return a->ts < b->ts;
}

}  // namespace

QList<NettedDebt> CariAgingService::nettedOverdueDebts(const QList<CariHareket>& movements,
                                                       std::optional<QDateTime> now)
{
    const qint64 nowMs = now ? now->toMSecsSinceEpoch() : Clock::nowMs();
    std::vector<const CariHareket*> sorted;
    sorted.reserve(static_cast<size_t>(movements.size()));
    for (const CariHareket& movement : movements) {
        sorted.push_back(&movement);
    }
    std::stable_sort(sorted.begin(), sorted.end(), byTimeStamp);
    QList<NettedDebt> open;
    DueDates dueDates;
    netInto(open, sorted, nowMs, dueDates);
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
    // The movements are not copied: pointers ordered by person (in order of first movement),
    // then by time stamp.
    struct Placed {
        qsizetype person;
        const CariHareket* movement;
    };
    std::vector<Placed> placed;
    placed.reserve(static_cast<size_t>(movements.size()));
    QHash<qint64, qsizetype> slot;
    for (const CariHareket& movement : movements) {
        const auto found = slot.constFind(movement.employeeId);
        const qsizetype person =
            found != slot.constEnd() ? *found : *slot.insert(movement.employeeId, slot.size());
        placed.push_back({person, &movement});
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.person != b.person ? a.person < b.person : a.movement->ts < b.movement->ts;
    });
    // One moment for every person.
    const qint64 nowMs = now ? now->toMSecsSinceEpoch() : Clock::nowMs();
    QList<NettedDebt> all;
    DueDates dueDates;
    std::vector<const CariHareket*> run;
    for (size_t i = 0; i < placed.size();) {
        run.clear();
        const qsizetype person = placed[i].person;
        for (; i < placed.size() && placed[i].person == person; ++i) {
            run.push_back(placed[i].movement);
        }
        netInto(all, run, nowMs, dueDates);
    }
    return all;
}

QList<NettedDebt> CariAgingService::loadNettedOverdueAcrossAll(std::optional<QDateTime> now)
{
    return nettedOverdueAcrossAll(
        DatabaseHelper::instance().cari().getAllCariHareketlerForNetting(), now);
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
    const QList<CariHareket> movements = db.cari().getAllCariHareketlerForNetting();
    QHash<qint64, QString> names;
    for (const Employee& person : db.persons().getEmployees()) {
        if (person.id) {
            names.insert(*person.id, person.fullName);
        }
    }
    return evaluateAll(groupByPerson(movements), names);
}
