#pragma once

#include <QDate>
#include <QList>

#include <optional>

#include <QCoroTask>

#include "models/attendance_entry.h"
#include "models/employee.h"
#include "models/leave_balance.h"
#include "models/performance_review.h"
#include "services/cari_summary.h"

// What the person overview reads, one method a read, so that the page keeps what it read when a
// later read fails. The attendance and the documents go through the repository (on a client the
// office's); the leave, the reviews and the current account are this machine's, which a client
// does not show under the office's person ids.
class PersonOverviewOperations {
public:
    struct MonthCounts {
        int fullDays = 0;
        int halfDays = 0;
        int absences = 0;
        bool operator==(const MonthCounts& other) const = default;
    };
    // Full days, half days and absences; every other status counts in none of them.
    static MonthCounts countMonth(const QList<AttendanceEntry>& entries);

    // The person's attendance of the month of `day`, counted; none when the office refuses it to
    // this login (a client outside the departments that keep the attendance).
    static QCoro::Task<std::optional<MonthCounts>> monthAttendance(qint64 personId, QDate day);
    // The balance of the leave that starts in the current year, against the person's years of
    // service.
    static QCoro::Task<LeaveBalance> leaveBalance(Employee person);
    // None without a review.
    static QCoro::Task<std::optional<PerformanceReview>> latestReview(qint64 personId);
    static QCoro::Task<CariSummary> cariSummary(qint64 personId);
    // How many documents the person has; none when the office refuses them to this login (a
    // client's other than its own person's).
    static QCoro::Task<std::optional<int>> documentCount(qint64 personId);
};
