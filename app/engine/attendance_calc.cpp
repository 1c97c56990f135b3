/*
 * Computes a month's wage, overtime pay and advance total for one employee. A positive monthly
 * salary selects the salary rule, which pays employed days less absences; otherwise the credits of
 * the attendance entries are multiplied by the daily wage. Amounts go through whole kuruş before
 * they return to lira.
 */
#include "engine/attendance_calc.h"

#include <algorithm>

#include "utils/day_key.h"
#include "utils/money.h"

namespace {
constexpr double kSalaryMonthDays = 30;
constexpr double kWorkdayHours = 7.5;
constexpr double kOvertimeFactor = 1.5;
}  // namespace

AttendanceSummary AttendanceCalc::forEmployee(const Employee& employee,
                                              const QList<AttendanceEntry>& entries,
                                              const QList<Advance>& advances, const QDate& month)
{
    AttendanceSummary summary;
    summary.employee = employee;

    double credits = 0;
    int absences = 0;
    for (const AttendanceEntry& entry : entries) {
        ++summary.statusCounts[entry.status];
        const double credit = AttendanceStatuses::payCredit(entry.status);
        credits += credit;
        // Only a credit of exactly 0 is an absence, so a status with partial credit lowers a daily
        // wage but leaves a salaried day whole.
        if (credit == 0) {
            ++absences;
        }
        summary.overtimeHours += entry.overtime;
    }

    // Every line of the pay is whole kuruş, so what is earned and the net are the sums of the
    // lines the screens and the payslip print above them.
    if (employee.monthlySalary > 0) {
        // The lower limit matters in a 31-day month missed entirely: 30 - 31 would give -1 day.
        // With two absences in a full month, 28 days of a 30000 salary pay 28000.
        const int days = std::clamp(employedDays(employee, month) - absences, 0, 31);
        summary.earnedDays = days;
        summary.wage = Money::lira(Money::kurus(days * employee.monthlySalary / kSalaryMonthDays));
    } else {
        summary.earnedDays = credits;
        summary.wage = Money::lira(Money::lineKurus(credits, employee.dailyWage));
    }

    summary.overtimePay =
        Money::lira(Money::lineKurus(summary.overtimeHours, overtimeRate(employee)));
    qint64 advanceKurus = 0;
    for (const Advance& advance : advances) {
        // Rounded one by one before adding, so the total equals the sum of the rounded advances.
        advanceKurus += Money::kurus(advance.amount);
    }
    summary.advanceTotal = Money::lira(advanceKurus);
    return summary;
}

double AttendanceCalc::overtimeRate(const Employee& employee)
{
    if (employee.overtimeHourlyRate > 0) {
        return employee.overtimeHourlyRate;
    }
    const double dayPay =
        employee.monthlySalary > 0 ? employee.monthlySalary / kSalaryMonthDays : employee.dailyWage;
    // A salary of 30000 gives 1000 a day, and 1000 / 7.5 × 1.5 = 200 an hour. Without any pay set
    // the rate is 0.
    return dayPay > 0 ? dayPay / kWorkdayHours * kOvertimeFactor : 0;
}

int AttendanceCalc::employedDays(const Employee& employee, const QDate& month)
{
    const QDate first(month.year(), month.month(), 1);
    const QDate last(month.year(), month.month(), first.daysInMonth());

    QDate from = first;
    if (employee.startDate) {
        const QDate start = DayKey::dateOfStamp(*employee.startDate);
        if (start > first) from = start;
    }
    QDate to = last;
    if (employee.endDate) {
        const QDate end = DayKey::dateOfStamp(*employee.endDate);
        if (end < last) to = end;
    }

    if (from > to) {
        return 0;  // employment began after, or ended before, this month
    }
    // Tested before counting days, so a February of 28 days and a month of 31 both give 30.
    if (from == first && to == last) {
        return int(kSalaryMonthDays);
    }
    // Calendar days, so a daylight-saving change inside the span loses none.
    return int(DayKey::daysBetween(from, to)) + 1;
}
