#pragma once

#include <QMap>

#include "models/attendance_status.h"
#include "models/employee.h"

// One person's month of attendance turned into pay (not stored; made by AttendanceCalc).
struct AttendanceSummary {
    Employee employee;
    // Entries of the month by status; statuses without entries are missing.
    QMap<AttendanceStatus, int> statusCounts;
    double overtimeHours = 0;
    double earnedDays = 0;
    double wage = 0;
    double overtimePay = 0;
    double advanceTotal = 0;

    int count(AttendanceStatus status) const { return statusCounts.value(status, 0); }
    // Negative when the advances exceed the pay.
    double net() const { return wage + overtimePay - advanceTotal; }
};
