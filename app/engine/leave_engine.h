#pragma once

#include <QDateTime>
#include <QList>

#include <optional>

#include "models/leave_balance.h"
#include "models/leave_record.h"

// Annual leave by seniority: completed years of service and the year's balance. Pure; the
// caller passes only the records of the year it asks about (no carry-over between years).
class LeaveEngine {
public:
    // Completed years from the local date of `startDateMs` to `asOf` (now when absent); a
    // year completes on the anniversary day itself; never below 0.
    static int tenureYears(qint64 startDateMs, const std::optional<QDateTime>& asOf = {});
    // 0, 14, 20 or 26 days by completed years.
    static int entitlementFor(int tenureYears);
    // Entitlement by tenure (0 without a start date) against the days of annual leave.
    static LeaveBalance computeBalance(const QList<LeaveRecord>& records,
                                       std::optional<qint64> startDateMs,
                                       const std::optional<QDateTime>& now = {});
};
