#pragma once

#include <QDateTime>
#include <QList>

#include <array>
#include <optional>
#include <utility>

#include "models/attendance_entry.h"
#include "models/leave_record.h"
#include "models/performance_auto_metrics.h"
#include "models/performance_review.h"
#include "models/task_item.h"

// Quarter reviews of a person, the quarter arithmetic and the figures computed from what the
// program already holds. Pure; the clock is read only for the current quarter.
class PerformanceEngine {
public:
    // The quarter of `now`'s month (of today when absent): January to March give 1.
    static int currentQuarter(const std::optional<QDateTime>& now = {});
    // Local midnight of the quarter's first day and of its last day.
    static std::pair<QDateTime, QDateTime> quarterRange(int year, int quarter);
    // The quarter's three month numbers, in order.
    static std::array<int, 3> monthsOf(int quarter);

    // The review of the greatest (year, quarter); of two reviews of one quarter the earlier in
    // the list; none for an empty list.
    static std::optional<PerformanceReview> latestReview(const QList<PerformanceReview>& reviews);

    // The figures of a quarter from the caller's choice of the person's entries, leave and
    // tasks. A half day counts as a present day; leave counts with all its days, also those
    // outside the quarter.
    static PerformanceAutoMetrics computeAutoMetrics(const QList<AttendanceEntry>& attendance,
                                                     const QList<LeaveRecord>& leaves,
                                                     const QList<TaskItem>& tasks);

    // The caller's choice for a quarter: a task due from the first day's midnight up to, not
    // including, the midnight after the last day; a leave that shares a day with the quarter.
    static bool taskDueIn(const TaskItem& task, int year, int quarter);
    static bool leaveOverlaps(const LeaveRecord& record, int year, int quarter);
};
