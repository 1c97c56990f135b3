#pragma once

#include <QHash>
#include <QList>

#include <optional>

#include <QCoroTask>

#include "models/employee.h"
#include "models/performance_auto_metrics.h"
#include "models/performance_review.h"

// Quarterly reviews and the figures beside them (attendance, tasks and leave), all from this
// machine's database. A client machine is not offered the area (its workers are the office's
// persons), so every write is refused there.
class PerformanceOperations {
public:
    // The latest review of each worker that has an id (none without reviews), by person id;
    // one read of all reviews, however many workers.
    static QCoro::Task<QHash<qint64, std::optional<PerformanceReview>>> latestReviews(
        QList<Employee> workers);

    struct PersonQuarter {
        QList<PerformanceReview> reviews;  // newest year and quarter first
        PerformanceAutoMetrics metrics;
    };
    // The person's reviews and the figures of one quarter: the attendance of its three months,
    // the tasks assigned to the person and due in it, the leave that overlaps it.
    static QCoro::Task<PersonQuarter> personQuarter(qint64 personId, int year, int quarter);

    // Refuses a quarter outside 1 to 4 and a score outside 1 to 5. Yields it with its id.
    static QCoro::Task<PerformanceReview> add(PerformanceReview review);
    static QCoro::Task<> remove(qint64 reviewId);
};
