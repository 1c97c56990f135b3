/*
 * Works out which debts on current accounts are overdue once payments are set against them, as
 * single debts or as sums by age. Movements are put in time order per person, then netEach settles
 * them and hands each overdue rest to a callback that either lists it or adds it to an age bucket.
 * The variants for many persons sort pointers instead of copying movements, so the caller's list
 * must stay unchanged during the call. Age rows without overdue debt are dropped and the others
 * sorted by total.
 */
#include "services/cari_aging_service.h"

#include <algorithm>
#include <array>
#include <vector>

#include "db/database_helper.h"
#include "utils/clock.h"
#include "utils/money.h"

namespace {

constexpr qint64 kDayMs = 86'400'000;

// The upper bounds are inclusive, so 30 days is still bucket 0 and 31 is bucket 1. The result
// indexes both the sums and bucketLabels, so the three must change together.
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
        // Returned by value, as a later insert may rehash the table and invalidate references into
        // it.
        return *found;
    }

private:
    QHash<qint64, QDateTime> m_made;
};

// One person's movements, debts sorted by time stamp: takes the payments into one pool, lets
// it settle the debts oldest first and hands each overdue rest to `overdue(debt, rest)`.
template <typename Range, typename Overdue>
void netEach(const Range& movements, qint64 nowMs, Overdue&& overdue)
{
    // All payments are summed before any debt is looked at, so a payment settles older and newer
    // debts alike whatever its own date. The range is walked twice and must allow that. With
    // payments of 150 and debts of 100, 80 and 50, the rests are 0, 30 and 50.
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
        // The small threshold keeps rounding leftovers of double arithmetic from showing up as
        // debt. A debt due at exactly this moment is not overdue yet. Callbacks may read dueDate
        // unchecked because of the test here.
        if (rest > CariAgingService::kSettledBelow && debt->dueDate && *debt->dueDate < nowMs) {
            overdue(*debt, rest);
        }
    }
}

// Appends to `out` without clearing it, which lets one list collect the debts of many persons in
// turn.
template <typename Range>
void netInto(QList<NettedDebt>& out, const Range& movements, qint64 nowMs, DueDates& dueDates)
{
    netEach(movements, nowMs, [&](const CariHareket& debt, double rest) {
        out.append({debt.employeeId, rest, dueDates.at(*debt.dueDate)});
    });
}

// The four bucket sums of one person's movements; the age is whole days from the due date to
// now, as the elapsed milliseconds give it, so no local time is made per debt.
template <typename Range>
std::array<double, 4> bucketSums(const Range& movements, qint64 nowMs)
{
    std::array<double, 4> sums{};
    netEach(movements, nowMs, [&](const CariHareket& debt, double rest) {
        // Integer division drops the part day: 30 days and 23 hours count as 30 and land in bucket
        // 0. The age cannot be negative, since netEach reports only due dates before now.
        sums[size_t(bucketFor((nowMs - *debt.dueDate) / kDayMs))] += rest;
    });
    return sums;
}

QList<AgingBucket> bucketsFrom(const std::array<double, 4>& sums)
{
    QList<AgingBucket> buckets;
    for (int i = 0; i < 4; ++i) {
        buckets.append({CariAgingService::bucketLabels().at(i), sums[size_t(i)]});
    }
    return buckets;
}

// Compares the time stamp alone; with the stable sorts used here, movements of the same moment
// keep their input order.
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
        // Points into the caller's list, which outlives this call; the results hold their own
        // values and no pointers.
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
            // The size before the append is the index the new group is about to get. An index
            // stays valid when the list of groups reallocates, which a pointer to a group would
            // not.
            found = slot.insert(movement.employeeId, groups.size());
            groups.append(std::pair(movement.employeeId, QList<CariHareket>()));
        }
        groups[*found].second.append(movement);
    }
    return groups;
}

namespace {

// Calls `visit(employeeId, run)` for each person's movements, persons in the order of their
// first movement, each run ordered by time stamp. The movements are not copied.
template <typename Visit>
void forEachPerson(const QList<CariHareket>& movements, Visit&& visit)
{
    struct Placed {
        qsizetype person;
        const CariHareket* movement;
    };
    std::vector<Placed> placed;
    placed.reserve(static_cast<size_t>(movements.size()));
    QHash<qint64, qsizetype> slot;
    for (const CariHareket& movement : movements) {
        const auto found = slot.constFind(movement.employeeId);
        // The size is read before the insertion, so new persons are numbered 0, 1, 2 and so on.
        // Movements of persons 7, 3, 7 get 0, 1, 0, and sorting by that number brings both
        // movements of 7 together, ahead of 3.
        const qsizetype person =
            found != slot.constEnd() ? *found : *slot.insert(movement.employeeId, slot.size());
        placed.push_back({person, &movement});
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.person != b.person ? a.person < b.person : a.movement->ts < b.movement->ts;
    });
    std::vector<const CariHareket*> run;
    // The inner loop advances the index. It takes at least the movement the person was read from,
    // so the run is never empty and front() is valid. The vector is reused for the next person, so
    // a visitor must not keep a reference to it.
    for (size_t i = 0; i < placed.size();) {
        run.clear();
        const qsizetype person = placed[i].person;
        for (; i < placed.size() && placed[i].person == person; ++i) {
            run.push_back(placed[i].movement);
        }
        visit(run.front()->employeeId, run);
    }
}

std::vector<const CariHareket*> byTime(const QList<CariHareket>& movements)
{
    std::vector<const CariHareket*> sorted;
    sorted.reserve(static_cast<size_t>(movements.size()));
    for (const CariHareket& movement : movements) {
        sorted.push_back(&movement);
    }
    std::stable_sort(sorted.begin(), sorted.end(), byTimeStamp);
    return sorted;
}

double sumOf(const std::array<double, 4>& sums)
{
    return sums[0] + sums[1] + sums[2] + sums[3];
}

// Rows whose totals compare as equal keep the order they arrived in, because the sort is stable.
void sortLargestFirst(QList<CariAging>& rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const CariAging& a, const CariAging& b) {
        return Money::compare(a.total(), b.total()) > 0;
    });
}

}  // namespace

QList<NettedDebt> CariAgingService::nettedOverdueAcrossAll(const QList<CariHareket>& movements,
                                                           std::optional<QDateTime> now)
{
    // One moment for every person.
    const qint64 nowMs = now ? now->toMSecsSinceEpoch() : Clock::nowMs();
    QList<NettedDebt> all;
    DueDates dueDates;
    forEachPerson(movements, [&](qint64, const std::vector<const CariHareket*>& run) {
        netInto(all, run, nowMs, dueDates);
    });
    return all;
}

QList<NettedDebt> CariAgingService::loadNettedOverdueAcrossAll(std::optional<QDateTime> now)
{
    // The order of the loaded rows decides only the order of persons and of movements with equal
    // time stamps; the rest is sorted on the way.
    return nettedOverdueAcrossAll(
        DatabaseHelper::instance().cari().getAllCariHareketlerForNetting(), now);
}

QList<AgingBucket> CariAgingService::evaluate(const QList<CariHareket>& movements,
                                              std::optional<QDateTime> now)
{
    const qint64 nowMs = now ? now->toMSecsSinceEpoch() : Clock::nowMs();
    // Sorting happens here, so callers may pass one person's movements in any order.
    return bucketsFrom(bucketSums(byTime(movements), nowMs));
}

QList<CariAging> CariAgingService::evaluateAll(
    const QList<std::pair<qint64, QList<CariHareket>>>& movementsByPerson,
    const QHash<qint64, QString>& names, std::optional<QDateTime> now)
{
    QList<CariAging> rows;
    for (const auto& [id, movements] : movementsByPerson) {
        CariAging row{id, names.value(id, QStringLiteral("Bilinmeyen")), evaluate(movements, now)};
        // Rests at or below the settled threshold never reach a bucket, so a total above 0 means
        // at least one real overdue rest.
        if (row.total() > 0) {
            rows.append(std::move(row));
        }
    }
    sortLargestFirst(rows);
    return rows;
}

QList<CariAging> CariAgingService::evaluateAcrossAll(const QList<CariHareket>& movements,
                                                     const QHash<qint64, QString>& names,
                                                     std::optional<QDateTime> now)
{
    const qint64 nowMs = now ? now->toMSecsSinceEpoch() : Clock::nowMs();
    QList<CariAging> rows;
    forEachPerson(movements, [&](qint64 id, const std::vector<const CariHareket*>& run) {
        // The plain sums are tested first, so labels and lists are built only for persons who get
        // a row.
        const std::array<double, 4> sums = bucketSums(run, nowMs);
        if (sumOf(sums) > 0) {
            rows.append({id, names.value(id, QStringLiteral("Bilinmeyen")), bucketsFrom(sums)});
        }
    });
    sortLargestFirst(rows);
    return rows;
}

QList<CariAging> CariAgingService::loadAll()
{
    DatabaseHelper& db = DatabaseHelper::instance();
    const QList<CariHareket> movements = db.cari().getAllCariHareketlerForNetting();
    // Without a moment passed in, ages are measured from the program clock.
    return evaluateAcrossAll(movements, db.persons().getEmployeeNames());
}
