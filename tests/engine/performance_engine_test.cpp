/*
 * Checks how PerformanceEngine maps dates to quarters, picks the latest review and derives
 * absence, task and leave figures. The helpers build attendance, tasks and reviews from a few
 * values. computeAutoMetrics takes lists that are already narrowed to a quarter, so leaveOverlaps
 * and taskDueIn are tested as the filters that come before it. Rates are optional: having nothing
 * to measure must stay distinct from a rate of zero.
 */
#include <gtest/gtest.h>

#include "engine/performance_engine.h"
#include "support/fake_clock.h"

namespace {

// Built in local time, so the midnights used as quarter borders below are local midnights.
QDateTime at(int year, int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

PerformanceReview review(int year, int quarter, int score, const char* note = "")
{
    return PerformanceReview(1, year, quarter, score, QString::fromUtf8(note));
}

// The modulo keeps the day between 1 and 28, so dates repeat once count passes 28: the entry at i
// = 28 falls on 1 January again. Callers rely on the number of entries, not on distinct dates.
QList<AttendanceEntry> days(AttendanceStatus status, int count)
{
    QList<AttendanceEntry> entries;
    for (int i = 0; i < count; ++i) {
        entries.append(AttendanceEntry(1, AttendanceEntry::ymdOf(2025, 1, 1 + i % 28), status));
    }
    return entries;
}

TaskItem task(const QDateTime& due, bool done, std::optional<qint64> assignedTo = 1)
{
    TaskItem item(QStringLiteral("Görev"), due.toMSecsSinceEpoch());
    item.done = done;
    item.assignedTo = assignedTo;
    return item;
}

struct QuarterCase {
    int month;
    int quarter;
};

// The expected bounds are plain dates; the test turns both into the start of their day before
// comparing.
struct RangeCase {
    int year;
    int quarter;
    QDate first;
    QDate last;
    std::array<int, 3> months;
};

}  // namespace

TEST(PerformanceQuarters, EachMonthFallsInItsQuarter)
{
    const QuarterCase cases[] = {{1, 1}, {2, 1}, {3, 1},  {4, 2}, {6, 2},
                                 {7, 3}, {9, 3}, {10, 4}, {12, 4}};
    for (const QuarterCase& c : cases) {
        SCOPED_TRACE(c.month);
        EXPECT_EQ(PerformanceEngine::currentQuarter(at(2025, c.month, 15)), c.quarter);
    }
    // Without a time the clock decides.
    const FakeClock clock(at(2025, 11, 2, 9));
    // 2 November belongs to the fourth quarter. The fake clock is not passed to the call, so it
    // has to be set up beforehand.
    EXPECT_EQ(PerformanceEngine::currentQuarter(), 4);
}

TEST(PerformanceQuarters, RangesRunFromTheFirstDayToTheLastDayAtMidnight)
{
    const RangeCase cases[] = {
        {2024, 1, QDate(2024, 1, 1), QDate(2024, 3, 31), {1, 2, 3}},
        {2024, 2, QDate(2024, 4, 1), QDate(2024, 6, 30), {4, 5, 6}},
        {2023, 3, QDate(2023, 7, 1), QDate(2023, 9, 30), {7, 8, 9}},
        {2024, 4, QDate(2024, 10, 1), QDate(2024, 12, 31), {10, 11, 12}},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.quarter);
        const auto [first, last] = PerformanceEngine::quarterRange(c.year, c.quarter);
        EXPECT_EQ(first, c.first.startOfDay());
        // The upper bound is the midnight that begins the last day, not the one that ends it. A
        // task due on 30 June at 23:30 is later than this bound and still belongs to the quarter,
        // so the bound cannot serve as a plain upper limit for times.
        EXPECT_EQ(last, c.last.startOfDay());
        EXPECT_EQ(PerformanceEngine::monthsOf(c.quarter), c.months);
    }
}

TEST(PerformanceLatestReview, TheGreatestQuarterWinsAndATieGoesToTheFirst)
{
    EXPECT_FALSE(PerformanceEngine::latestReview({}).has_value());
    // The same two reviews are given in both orders, so position cannot decide the result. The
    // year outweighs the quarter: the first quarter of 2025 beats the fourth of 2024.
    for (const auto& order : {QList<PerformanceReview>{review(2024, 4, 5), review(2025, 1, 2)},
                              QList<PerformanceReview>{review(2025, 1, 2), review(2024, 4, 5)}}) {
        const auto latest = PerformanceEngine::latestReview(order);
        ASSERT_TRUE(latest);
        EXPECT_EQ(latest->periodLabel(), QStringLiteral("Ç1 2025"));
    }
    // Both reviews share year and quarter, and the note shows which of them was kept.
    const auto tie =
        PerformanceEngine::latestReview({review(2025, 2, 4, "ilk"), review(2025, 2, 1, "ikinci")});
    ASSERT_TRUE(tie);
    EXPECT_EQ(tie->note, QStringLiteral("ilk"));
}

TEST(PerformanceAutoMetricsTest, AbsenceCountsHalfDaysAsPresentAndIgnoresLeaveAndHolidays)
{
    struct Case {
        const char* name;
        QList<AttendanceEntry> entries;
        std::optional<double> rate;
    };
    // The rate is absences over absences plus full and half days: 3 / (3 + 50 + 7) = 0.05 and 2 /
    // (2 + 15 + 3) = 0.1. A half day weighs as much as a full one. Leave, sick and holiday entries
    // enter neither side, so a list made only of them has a zero denominator and yields no rate.
    const Case cases[] = {
        {"3 absent, 57 present",
         days(AttendanceStatus::gelmedi, 3) + days(AttendanceStatus::tamGun, 50) +
             days(AttendanceStatus::yarimGun, 7),
         0.05},
        {"2 G, 15 T, 3 Y",
         days(AttendanceStatus::gelmedi, 2) + days(AttendanceStatus::tamGun, 15) +
             days(AttendanceStatus::yarimGun, 3),
         0.1},
        {"leave and holidays only",
         days(AttendanceStatus::izinli, 3) + days(AttendanceStatus::raporlu, 2) +
             days(AttendanceStatus::resmiTatil, 1) + days(AttendanceStatus::haftaTatili, 8),
         std::nullopt},
        {"nothing", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PerformanceAutoMetrics metrics =
            PerformanceEngine::computeAutoMetrics(c.entries, {}, {});
        // This has to be an ASSERT: the comparison below dereferences the metric, which is not
        // allowed on an empty optional.
        ASSERT_EQ(metrics.absenceRate.has_value(), c.rate.has_value());
        if (c.rate) {
            EXPECT_DOUBLE_EQ(metrics.absenceRate->rate(), *c.rate);
        }
    }
}

TEST(PerformanceAutoMetricsTest, TaskCompletionIsDoneOverGivenAndNoneWithoutTasks)
{
    EXPECT_FALSE(PerformanceEngine::computeAutoMetrics({}, {}, {}).taskCompletionRate);
    QList<TaskItem> tasks;
    for (int i = 0; i < 5; ++i) {
        // Tasks 0 to 3 are done and the fifth is not, which gives 4 / 5 = 0.8.
        tasks.append(task(at(2025, 2, 1 + i), i < 4));
    }
    EXPECT_DOUBLE_EQ(
        PerformanceEngine::computeAutoMetrics({}, {}, tasks).taskCompletionRate->rate(), 0.8);
}

TEST(PerformanceAutoMetricsTest, ALeaveAcrossTwoQuartersCountsWhollyInEach)
{
    // Leave bounds are whole numbers in year-month-day form, and both end days belong to the
    // leave.
    const LeaveRecord spring(1, LeaveType::mazeret, 20250325, 20250405);
    const LeaveRecord summer(1, LeaveType::yillik, 20250701, 20250703);
    for (const int quarter : {1, 2}) {
        SCOPED_TRACE(quarter);
        QList<LeaveRecord> kept;
        for (const LeaveRecord& record : {spring, summer}) {
            if (PerformanceEngine::leaveOverlaps(record, 2025, quarter)) {
                kept.append(record);
            }
        }
        // The spring leave has 7 days in March and 5 in April. Each quarter reports all 12,
        // because the days are not clipped to the quarter; adding up quarters would therefore
        // count such a leave twice. The three summer days would make it 15 if the filter let them
        // through.
        EXPECT_EQ(PerformanceEngine::computeAutoMetrics({}, kept, {}).leaveDays, 12);
    }
    EXPECT_FALSE(PerformanceEngine::leaveOverlaps(spring, 2025, 3));
    EXPECT_TRUE(PerformanceEngine::leaveOverlaps(summer, 2025, 3));
    // A leave that ends on the quarter's first day, or starts on its last, still shares a day.
    EXPECT_TRUE(PerformanceEngine::leaveOverlaps(
        LeaveRecord(1, LeaveType::yillik, 20241225, 20250101), 2025, 1));
    EXPECT_TRUE(PerformanceEngine::leaveOverlaps(
        LeaveRecord(1, LeaveType::yillik, 20250331, 20250410), 2025, 1));
}

TEST(PerformanceAutoMetricsTest, ATaskDueAnyTimeOnTheLastDayCountsAndTheNextMidnightDoesNot)
{
    struct Case {
        QDateTime due;
        bool in;
    };
    // The second quarter takes due times from 1 April 00:00 up to, but not including, 1 July
    // 00:00. The tasks here are open and those after the loop are done, so completion plays no
    // part in the filter.
    const Case cases[] = {
        {at(2025, 4, 1, 0, 0), true},    {at(2025, 3, 31, 23, 59), false},
        {at(2025, 6, 30, 23, 30), true}, {at(2025, 7, 1, 0, 0), false},
        {at(2025, 5, 15, 12, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.due.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(PerformanceEngine::taskDueIn(task(c.due, false), 2025, 2), c.in);
    }
    // The fourth quarter runs to the last minute of the year.
    EXPECT_TRUE(PerformanceEngine::taskDueIn(task(at(2024, 12, 31, 23, 30), true), 2024, 4));
    EXPECT_FALSE(PerformanceEngine::taskDueIn(task(at(2025, 1, 1, 0, 0), true), 2024, 4));
}
