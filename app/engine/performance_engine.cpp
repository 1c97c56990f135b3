/*
 * Maps months to quarters, picks the latest review and condenses attendance, leave and tasks into
 * figures. taskDueIn and leaveOverlaps both build on quarterRange and let a caller choose a
 * quarter's records. computeAutoMetrics does no date filtering of its own, so that choice has to
 * come first.
 */
#include "engine/performance_engine.h"

#include <QDate>

#include "utils/clock.h"
#include "utils/day_key.h"

namespace {

constexpr int kMonthsPerQuarter = 3;

}  // namespace

int PerformanceEngine::currentQuarter(const std::optional<QDateTime>& now)
{
    // The clock only when no time is given: a caller off the UI thread always gives one.
    const int month = (now ? *now : Clock::now()).date().month();
    // Integer division groups the months: March gives 2 / 3 + 1 = 1, April 3 / 3 + 1 = 2.
    return (month - 1) / kMonthsPerQuarter + 1;
}

std::pair<QDateTime, QDateTime> PerformanceEngine::quarterRange(int year, int quarter)
{
    // Quarter 2 starts in month 3 * 2 - 2 = 4. A quarter outside 1 to 4 gives a month outside the
    // year and so an invalid date.
    const QDate first(year, kMonthsPerQuarter * quarter - 2, 1);
    const QDate lastMonth(year, kMonthsPerQuarter * quarter, 1);
    const QDate last(year, lastMonth.month(), lastMonth.daysInMonth());
    return {first.startOfDay(), last.startOfDay()};
}

std::array<int, 3> PerformanceEngine::monthsOf(int quarter)
{
    const int last = kMonthsPerQuarter * quarter;
    return {last - 2, last - 1, last};
}

std::optional<PerformanceReview> PerformanceEngine::latestReview(
    const QList<PerformanceReview>& reviews)
{
    std::optional<PerformanceReview> best;
    for (const PerformanceReview& review : reviews) {
        // The year decides first, so the first quarter of 2025 beats the fourth of 2024.
        if (!best || review.year > best->year ||
            (review.year == best->year && review.quarter > best->quarter)) {
            best = review;
        }
    }
    return best;
}

PerformanceAutoMetrics PerformanceEngine::computeAutoMetrics(
    const QList<AttendanceEntry>& attendance, const QList<LeaveRecord>& leaves,
    const QList<TaskItem>& tasks)
{
    PerformanceAutoMetrics metrics;
    int present = 0;
    int absent = 0;
    for (const AttendanceEntry& entry : attendance) {
        // Statuses other than these three enter neither count. 18 present and 2 absent days give 2
        // of 20, however many other entries there are.
        if (entry.status == AttendanceStatus::tamGun ||
            entry.status == AttendanceStatus::yarimGun) {
            ++present;
        } else if (entry.status == AttendanceStatus::gelmedi) {
            ++absent;
        }
    }
    if (present + absent > 0) {
        metrics.absenceRate = CountShare{absent, present + absent};
    }
    if (!tasks.isEmpty()) {
        qsizetype done = 0;
        for (const TaskItem& task : tasks) {
            done += task.done ? 1 : 0;
        }
        metrics.taskCompletionRate = CountShare{done, tasks.size()};
    }
    for (const LeaveRecord& record : leaves) {
        // Day counts are added record by record; overlapping leaves are not merged.
        metrics.leaveDays += record.dayCount();
    }
    return metrics;
}

bool PerformanceEngine::taskDueIn(const TaskItem& task, int year, int quarter)
{
    const auto [first, last] = quarterRange(year, quarter);
    // The next midnight on the calendar, whatever the length of the last day.
    const qint64 end = last.date().addDays(1).startOfDay().toMSecsSinceEpoch();
    return task.due >= first.toMSecsSinceEpoch() && task.due < end;
}

bool PerformanceEngine::leaveOverlaps(const LeaveRecord& record, int year, int quarter)
{
    const auto [first, last] = quarterRange(year, quarter);
    // Two ranges share a day exactly when each starts no later than the other ends. Leave from 28
    // March to 2 April therefore belongs to both quarters. This relies on day keys sorting in
    // calendar order.
    return record.startYmd <= DayKey::of(last.date()) && record.endYmd >= DayKey::of(first.date());
}
