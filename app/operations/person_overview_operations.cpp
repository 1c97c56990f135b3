/*
 * Gathers what is shown about one person, through two routes. Attendance and documents are asked
 * of the DataRepository, where a refusal becomes an empty optional instead of an error; leave,
 * reviews and the current account are read from the local database on its reader. Each method
 * stands alone and can be called in any order. The figures are worked out after the read, by
 * countMonth(), LeaveOperations, PerformanceEngine or CariSummaryService.
 */
#include "operations/person_overview_operations.h"

#include <QFuture>

#include <QCoroFuture>

#include "data/data_repository.h"
#include "data/remote_refusal.h"
#include "db/database_helper.h"
#include "engine/performance_engine.h"
#include "operations/leave_operations.h"
#include "services/cari_summary_service.h"
#include "utils/app_error.h"
#include "utils/clock.h"

namespace {

std::shared_ptr<DataRepository> overviewRepository()
{
    // A missing repository is turned into an exception here, so the callers can use the pointer
    // without a test of their own.
    std::shared_ptr<DataRepository> repository = DataRepository::instance();
    if (!repository) {
        throw StateError(QStringLiteral("Veri erişimi hazır değil."));
    }
    return repository;
}

}  // namespace

PersonOverviewOperations::MonthCounts PersonOverviewOperations::countMonth(
    const QList<AttendanceEntry>& entries)
{
    // Two entries of `tamGun`, one of `yarimGun` and one of a status not named below give 2, 1 and
    // 0. An empty list gives zeros.
    MonthCounts counts;
    for (const AttendanceEntry& entry : entries) {
        switch (entry.status) {
        case AttendanceStatus::tamGun:
            ++counts.fullDays;
            break;
        case AttendanceStatus::yarimGun:
            ++counts.halfDays;
            break;
        case AttendanceStatus::gelmedi:
            ++counts.absences;
            break;
        default:
            break;
        }
    }
    return counts;
}

QCoro::Task<std::optional<PersonOverviewOperations::MonthCounts>>
PersonOverviewOperations::monthAttendance(qint64 personId, QDate day)
{
    // The shared pointer is held in the coroutine for the length of the wait, so the repository
    // outlives the request made through it.
    const std::shared_ptr<DataRepository> repository = overviewRepository();
    // Only the year and month of `day` are used; its day of the month makes no difference.
    const std::optional<QList<AttendanceEntry>> entries = co_await RemoteRefusal::orNoneWhenRefused(
        repository->getAttendanceForEmployeeMonth(personId, day.year(), day.month()));
    // Kept apart from a month without entries: a refusal yields no counts, an empty month yields
    // counts of zero.
    if (!entries) {
        co_return std::nullopt;
    }
    co_return countMonth(*entries);
}

// The local reads run on the reader: a big firm's tables are scanned by person. Each is started
// into a named future before its wait.
QCoro::Task<LeaveBalance> PersonOverviewOperations::leaveBalance(Employee person)
{
    // A person without an id is looked up under 0 rather than refused.
    const qint64 personId = person.id.value_or(0);
    QFuture<QList<LeaveRecord>> reading = DatabaseHelper::instance().reader().run(
        [personId] { return DatabaseHelper::instance().persons().getLeaveRecords(personId); });
    const QList<LeaveRecord> records = co_await reading;
    // The clock is read after the wait, so the year of the balance is the one current when the
    // records arrived.
    co_return LeaveOperations::yearBalance(records, person.startDate, Clock::now());
}

QCoro::Task<std::optional<PerformanceReview>> PersonOverviewOperations::latestReview(
    qint64 personId)
{
    QFuture<QList<PerformanceReview>> reading = DatabaseHelper::instance().reader().run([personId] {
        return DatabaseHelper::instance().persons().getPerformanceReviews(personId);
    });
    const QList<PerformanceReview> reviews = co_await reading;
    co_return PerformanceEngine::latestReview(reviews);
}

QCoro::Task<CariSummary> PersonOverviewOperations::cariSummary(qint64 personId)
{
    // The moment is taken here, where the clock lives.
    QFuture<CariSummary> reading = DatabaseHelper::instance().reader().run(
        [personId, now = Clock::now()] { return CariSummaryService::load(personId, now); });
    co_return co_await reading;
}

QCoro::Task<std::optional<int>> PersonOverviewOperations::documentCount(qint64 personId)
{
    const std::shared_ptr<DataRepository> repository = overviewRepository();
    const std::optional<QList<DocumentRecord>> documents =
        co_await RemoteRefusal::orNoneWhenRefused(repository->getDocumentsForEmployee(personId));
    if (!documents) {
        co_return std::nullopt;
    }
    // The whole list is fetched to be counted. size() is wider than int, hence the explicit
    // conversion.
    co_return int(documents->size());
}
