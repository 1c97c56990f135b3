/*
 * Reads and writes the quarterly performance reviews and gathers the figures shown beside them.
 * The two reads do their database work on a reader and leave the choosing and computing to
 * PerformanceEngine; the writes go straight to the database after ClientRecords has agreed. No
 * state is kept between calls, so a caller reads again to see a change.
 */
#include "operations/performance_operations.h"

#include <QCoroFuture>

#include "data/reader_reads.h"
#include "db/database_helper.h"
#include "engine/performance_engine.h"
#include "operations/client_records.h"
#include "utils/app_error.h"
#include "utils/clock.h"

namespace {

const QString kPerformanceKey = QStringLiteral("performans");

DatabaseHelper& reviewDatabase()
{
    return DatabaseHelper::instance();
}

}  // namespace

QCoro::Task<QHash<qint64, std::optional<PerformanceReview>>> PerformanceOperations::latestReviews(
    QList<Employee> workers)
{
    QHash<qint64, QList<PerformanceReview>> byPerson;
    // Every record of a big firm: read on the reader, off the window's thread.
    auto reading = reviewDatabase().reader().run(
        [] { return reviewDatabase().persons().getAllPerformanceReviewsGrouped(); });
    auto grouped = co_await reading;
    for (auto& [personId, reviews] : grouped) {
        byPerson.insert(personId, std::move(reviews));
    }
    QHash<qint64, std::optional<PerformanceReview>> latest;
    for (const Employee& worker : workers) {
        // A worker not yet stored has no id to look up and gets no entry. One that is stored but
        // has no reviews does get an entry, computed from the empty list that value() returns for
        // a missing key.
        if (worker.id) {
            latest.insert(*worker.id, PerformanceEngine::latestReview(byPerson.value(*worker.id)));
        }
    }
    co_return latest;
}

// Not a coroutine itself: it hands on the task of the reader. The lambda captures its three
// numbers by value because it may run after this function has returned.
QCoro::Task<PerformanceOperations::PersonQuarter> PerformanceOperations::personQuarter(
    qint64 personId, int year, int quarter)
{
    // Read again on every change of attendance, tasks or leave: on the reader, off the window's
    // thread, since the whole task table is walked.
    return ReaderReads::run([personId, year, quarter] {
        DatabaseHelper& db = reviewDatabase();
        PersonQuarter shown;
        shown.reviews = db.persons().getPerformanceReviews(personId);
        QList<AttendanceEntry> attendance;
        // Attendance is read by month, so a quarter takes one query per month, joined into a
        // single list.
        for (const int month : PerformanceEngine::monthsOf(quarter)) {
            attendance += db.persons().getAttendanceForEmployeeMonth(personId, year, month);
        }
        QList<TaskItem> tasks;
        // The queries know no quarter: tasks come for everybody and leave for the person's whole
        // history, and both are narrowed here before the figures are computed.
        for (const TaskItem& task : db.tasks().getTasks()) {
            if (task.assignedTo == personId && PerformanceEngine::taskDueIn(task, year, quarter)) {
                tasks.append(task);
            }
        }
        QList<LeaveRecord> leaves;
        for (const LeaveRecord& record : db.persons().getLeaveRecords(personId)) {
            if (PerformanceEngine::leaveOverlaps(record, year, quarter)) {
                leaves.append(record);
            }
        }
        shown.metrics = PerformanceEngine::computeAutoMetrics(attendance, leaves, tasks);
        return shown;
    });
}

QCoro::Task<PerformanceReview> PerformanceOperations::add(PerformanceReview review)
{
    // Asked before the input is checked, so a client hears of the refusal whatever it typed.
    ClientRecords::requireWritable(kPerformanceKey);
    if (review.quarter < 1 || review.quarter > 4) {
        throw StateError(QStringLiteral("Çeyrek 1 ile 4 arasında olmalı."));
    }
    if (review.score < 1 || review.score > 5) {
        throw StateError(QStringLiteral("Puan 1 ile 5 arasında olmalı."));
    }
    // An id that came with the review is dropped, so this always inserts a new row and never
    // stands for an edit.
    review.id.reset();
    review.note = review.note.trimmed();
    // Zero means "not set". A time the caller did set is kept.
    if (review.createdAt == 0) {
        review.createdAt = Clock::nowMs();
    }
    review.id = reviewDatabase().persons().insertPerformanceReview(review);
    co_return review;
}

QCoro::Task<> PerformanceOperations::remove(qint64 reviewId)
{
    ClientRecords::requireWritable(kPerformanceKey);
    reviewDatabase().persons().deletePerformanceReview(reviewId);
    co_return;
}
