/*
 * Checks the monthly pay AttendanceCalc works out for one employee from attendance entries,
 * advances and a month. sheet() turns short runs of statuses into day entries, and forEmployee()
 * reduces them to a summary of earned days, wage, overtime, advances and net. A monthly salary and
 * a daily wage follow different rules, which the table in the first test sets side by side. The
 * later tests cover overtime, the net and the overtime rate.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/attendance_calc.h"
#include "support/local_time_zone.h"

namespace {

using S = AttendanceStatus;

// overtime is in hours for each day of the run, not for the run as a whole: 2 days with 2 hours
// make 4.
struct Run {
    S status;
    int days;
    double overtime = 0;
};

// Consecutive days of the month from the 1st, one run of statuses after another.
QList<AttendanceEntry> sheet(const QDate& month, const QList<Run>& runs)
{
    QList<AttendanceEntry> entries;
    // Runs on across all runs, so the next run starts on the day after the last one. The runs
    // together must not exceed the length of the month. Only year and month of the given date are
    // used, so 9 March still starts on the 1st.
    int day = 1;
    for (const Run& run : runs) {
        for (int i = 0; i < run.days; ++i, ++day) {
            entries.append(AttendanceEntry(1,
                                           AttendanceEntry::ymdOf(month.year(), month.month(), day),
                                           run.status, run.overtime));
        }
    }
    return entries;
}

// Falls in the middle of the day by default, so a calculation that compares moments instead of
// dates would lose the first day of employment.
qint64 stamp(const QDate& day, QTime time = QTime(14, 0))
{
    return QDateTime(day, time).toMSecsSinceEpoch();
}

// earnedDays and wage are the expected results. An empty start or end means no limit on that side,
// and a null zone leaves the local zone as it is.
struct PayCase {
    const char* name;
    double dailyWage;
    double monthlySalary;
    std::optional<QDate> start;
    std::optional<QDate> end;
    QDate month;
    QList<Run> runs;
    double earnedDays;
    double wage;
    const char* zone = nullptr;
};

// clang-format off
const QList<Run> kSalariedMonth = {{S::tamGun, 15}, {S::gelmedi, 2}, {S::raporlu, 1},
                                   {S::izinli, 3},  {S::resmiTatil, 2}, {S::haftaTatili, 2},
                                   {S::yarimGun, 2}};
// clang-format on

}  // namespace

TEST(AttendanceCalc, MonthsPayFollowsTheDayWageOrTheSalaryRule)
{
    const QDate jan23(2023, 1, 1);
    // clang-format off
    const PayCase cases[] = {
        {"daily wage", 1000, 0, {}, {}, QDate(2024, 3, 9),
         {{S::tamGun, 20}, {S::yarimGun, 2}, {S::gelmedi, 1}, {S::haftaTatili, 4}}, 25, 25000},
        {"salary, February", 0, 30000, {}, {}, QDate(2023, 2, 14), kSalariedMonth, 27, 27000},
        {"salary, 31-day month", 0, 30000, {}, {}, jan23, kSalariedMonth, 27, 27000},
        {"salary, leap February", 0, 30000, {}, {}, QDate(2024, 2, 1), {}, 30, 30000},
        {"salary, employed since years", 0, 30000, QDate(2015, 6, 1), QDate(2030, 1, 1), jan23,
         {}, 30, 30000},
        {"salary, start and end on the month's edges", 0, 30000, QDate(2023, 1, 1),
         QDate(2023, 1, 31), jan23, {}, 30, 30000},
        {"salary, start on the 11th", 0, 30000, QDate(2023, 1, 11), {}, jan23, {}, 21, 21000},
        {"salary, end on the 10th", 0, 30000, {}, QDate(2023, 1, 10), jan23, {}, 10, 10000},
        {"salary, 11th to 20th with one absence", 0, 30000, QDate(2023, 1, 11),
         QDate(2023, 1, 20), jan23, {{S::gelmedi, 1}}, 9, 9000},
        {"salary, ended before the month", 0, 30000, {}, QDate(2022, 12, 31), jan23,
         {{S::tamGun, 3}}, 0, 0},
        {"salary, starts after the month", 0, 30000, QDate(2023, 2, 1), {}, jan23, {}, 0, 0},
        {"salary, more absences than employed days", 0, 30000, QDate(2023, 1, 25), {}, jan23,
         {{S::gelmedi, 10}}, 0, 0},
        {"salary wins over a daily wage", 900, 30000, {}, {}, jan23, {{S::raporlu, 3}}, 27, 27000},
        // Clocks go forward on 26 March 2023 in Berlin: the span holds a 23-hour day.
        {"salary, start on the 11th across a daylight-saving change", 0, 30000,
         QDate(2023, 3, 11), {}, QDate(2023, 3, 1), {}, 21, 21000, "Europe/Berlin"},
        {"salary, leaving on the 30th after the autumn change", 0, 31000, {},
         QDate(2024, 10, 30), QDate(2024, 10, 1), {}, 30, 31000, "Europe/Berlin"},
    };
    // clang-format on
    for (const PayCase& c : cases) {
        // Lives for one pass of the loop, so a zone does not leak into the next case. It has to be
        // set before stamp() converts the dates below.
        std::optional<LocalTimeZone> zone;
        if (c.zone) zone.emplace(c.zone);
        Employee e(QStringLiteral("Ayşe"), QStringLiteral("calisan"));
        e.dailyWage = c.dailyWage;
        e.monthlySalary = c.monthlySalary;
        if (c.start) e.startDate = stamp(*c.start);
        // 08:00 is earlier in the day than the 14:00 of the start date, yet both edge days count
        // in full: 11 to 20 January is 10 days, less one absence = 9.
        if (c.end) e.endDate = stamp(*c.end, QTime(8, 0));
        const AttendanceSummary s =
            AttendanceCalc::forEmployee(e, sheet(c.month, c.runs), {}, c.month);
        EXPECT_DOUBLE_EQ(s.earnedDays, c.earnedDays) << c.name;
        EXPECT_DOUBLE_EQ(s.wage, c.wage) << c.name;
        EXPECT_EQ(s.employee, e) << c.name;
    }
}

TEST(AttendanceCalc, CountsOvertimeAndAdvancesIntoTheNet)
{
    Employee e(QStringLiteral("Mehmet"), QStringLiteral("calisan"));
    e.dailyWage = 1000;
    const QDate march(2024, 3, 1);
    // Hours add up to 2 × 2 + 1 × 1.5 = 5.5, over three full days worth 3000.
    const auto entries = sheet(march, {{S::tamGun, 2, 2}, {S::tamGun, 1, 1.5}, {S::gelmedi, 1}});
    const QList<Advance> advances = {Advance(1, 20240305, 1500), Advance(1, 20240320, 500)};
    const AttendanceSummary s = AttendanceCalc::forEmployee(e, entries, advances, march);
    EXPECT_DOUBLE_EQ(s.overtimeHours, 5.5);
    // With no rate of their own, the employee gets a fifth of the daily wage per hour, here 200.
    EXPECT_DOUBLE_EQ(s.overtimePay, 5.5 * 200);
    EXPECT_DOUBLE_EQ(s.advanceTotal, 2000);
    EXPECT_DOUBLE_EQ(s.net(), 3000 + 1100 - 2000);
    EXPECT_EQ(s.count(S::tamGun), 3);
    EXPECT_EQ(s.count(S::gelmedi), 1);
    EXPECT_EQ(s.count(S::izinli), 0);
    // Comes after the count() call above on purpose: asking for a status that did not occur gives
    // 0 and must not add an entry.
    EXPECT_FALSE(s.statusCounts.contains(S::izinli));
}

TEST(AttendanceCalc, NetIsNegativeWhenAdvancesExceedThePay)
{
    Employee e(QStringLiteral("Ali"), QStringLiteral("calisan"));
    e.dailyWage = 100;
    const QDate month(2024, 5, 1);
    const AttendanceSummary s = AttendanceCalc::forEmployee(e, sheet(month, {{S::tamGun, 1}}),
                                                            {Advance(1, 20240502, 500)}, month);
    // 100 earned less 500 advanced; the debt is shown and not cut off at zero.
    EXPECT_DOUBLE_EQ(s.net(), -400);
}

TEST(AttendanceCalc, OvertimeRateIsOwnRateOrDerivedFromTheDaysPay)
{
    // A rate of their own comes first, then the salary, then the daily wage. A salary of 22,500 is
    // 750 a day over 30 days, and a fifth of that is 150; in the fourth case the daily wage of
    // 1000 would have given 200.
    const struct {
        const char* name;
        double rate;
        double dailyWage;
        double monthlySalary;
        double expected;
    } cases[] = {
        {"own rate", 180, 750, 22500, 180},
        {"daily wage 750", 0, 750, 0, 150},
        {"salary 22,500", 0, 0, 22500, 150},
        {"salary before daily wage", 0, 1000, 22500, 150},
        {"neither", 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        Employee e(QStringLiteral("X"), QStringLiteral("calisan"));
        e.overtimeHourlyRate = c.rate;
        e.dailyWage = c.dailyWage;
        e.monthlySalary = c.monthlySalary;
        EXPECT_DOUBLE_EQ(AttendanceCalc::overtimeRate(e), c.expected) << c.name;
    }
    Employee unpaid(QStringLiteral("Y"), QStringLiteral("calisan"));
    const QDate month(2024, 5, 1);
    // The hours are still counted, 3 × 4 = 12, even when there is no pay to derive a rate from.
    const AttendanceSummary s =
        AttendanceCalc::forEmployee(unpaid, sheet(month, {{S::tamGun, 3, 4}}), {}, month);
    EXPECT_DOUBLE_EQ(s.overtimeHours, 12);
    EXPECT_DOUBLE_EQ(s.overtimePay, 0);
}
