/*
 * Computes a leave balance in two independent halves: the start date goes through tenureYears and
 * entitlementFor to give the entitled days, and the records give the used days.
 */
#include "engine/leave_engine.h"

#include <QDate>

#include "utils/clock.h"

namespace {
constexpr int kFirstStep = 1;
constexpr int kSecondStep = 5;
constexpr int kThirdStep = 15;
}  // namespace

int LeaveEngine::tenureYears(qint64 startDateMs, const std::optional<QDateTime>& asOf)
{
    const QDate start = QDateTime::fromMSecsSinceEpoch(startDateMs).date();
    // The clock only when no time is given: a caller off the UI thread always gives one.
    const QDate at = (asOf ? *asOf : Clock::now()).date();
    int years = at.year() - start.year();
    // The year difference counts one too many until the anniversary is reached: a start on 15
    // March 2020 gives 4 on 14 March 2025 and 5 a day later.
    if (at.month() < start.month() || (at.month() == start.month() && at.day() < start.day())) {
        --years;
    }
    // A start date after the asked date would come out negative.
    return years < 0 ? 0 : years;
}

int LeaveEngine::entitlementFor(int tenureYears)
{
    // The highest step is tested first, as 15 years would also pass the lower ones.
    if (tenureYears >= kThirdStep) {
        return 26;
    }
    if (tenureYears >= kSecondStep) {
        return 20;
    }
    if (tenureYears >= kFirstStep) {
        return 14;
    }
    return 0;
}

LeaveBalance LeaveEngine::computeBalance(const QList<LeaveRecord>& records,
                                         std::optional<qint64> startDateMs,
                                         const std::optional<QDateTime>& now)
{
    LeaveBalance balance;
    if (startDateMs) {
        balance.entitledDays = entitlementFor(tenureYears(*startDateMs, now));
    }
    for (const LeaveRecord& record : records) {
        if (record.type == LeaveType::yillik) {
            balance.usedDays += int(record.dayCount());
        }
    }
    return balance;
}
