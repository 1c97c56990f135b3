#pragma once

#include <QDate>
#include <QList>

#include "models/advance.h"
#include "models/attendance_entry.h"
#include "models/attendance_summary.h"
#include "models/employee.h"

// Turns one person's month of attendance into pay. A full month of salary is 30 days whatever
// the month's length; a partial month counts its calendar days.
class AttendanceCalc {
public:
    // `entries` and `advances` are the person's rows of the month; `month` is any day in it.
    static AttendanceSummary forEmployee(const Employee& employee,
                                         const QList<AttendanceEntry>& entries,
                                         const QList<Advance>& advances, const QDate& month);
    // Pay for one hour of overtime: the person's own rate, else a day's pay ÷ 7.5 × 1.5.
    static double overtimeRate(const Employee& employee);

private:
    // Days of the month on which the person was employed, for the salary rule.
    static int employedDays(const Employee& employee, const QDate& month);
};
