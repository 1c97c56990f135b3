#include "operations/dashboard_operations.h"

#include <QtConcurrent/QtConcurrentRun>

#include <QCoroFuture>

#include "data/data_repository.h"
#include "data/local_data_repository.h"
#include "data/reader_reads.h"
#include "data/remote_data_repository.h"
#include "db/database_helper.h"
#include "engine/category_store.h"
#include "engine/compliance_engine.h"
#include "providers/app_state.h"
#include "providers/briefing_service.h"
#include "utils/clock.h"
#include "utils/day_key.h"
#include "utils/work_pool.h"

namespace {

int countDue(const QList<TaskItem>& tasks, QDate day)
{
    int count = 0;
    for (const TaskItem& task : tasks) {
        count += !task.done && DayKey::dateOfStamp(task.due) <= day ? 1 : 0;
    }
    return count;
}

QCoro::Task<int> countOfficeDue(DataRepository& office, QDate day)
{
    co_return countDue(co_await office.getTasks(), day);
}

}  // namespace

QCoro::Task<int> DashboardOperations::dueTaskCount(QDate day)
{
    // Every task of the firm's years is walked; the dashboard builds meanwhile.
    return ReaderReads::orOffice(
        [day] { return countDue(DatabaseHelper::instance().tasks().getTasks(), day); },
        [day](DataRepository& office) { return countOfficeDue(office, day); });
}

namespace {

// Splits the due rows at `nowMs` into the overview's two lists.
void splitDue(QList<DueDocument> due, DashboardOperations::Overview& overview, qint64 nowMs,
              qint64 dueBeforeMs)
{
    for (DueDocument& document : due) {
        if (!document.expiryDate) {
            continue;
        }
        if (*document.expiryDate < nowMs) {
            overview.expired.append(std::move(document));
        } else if (*document.expiryDate < dueBeforeMs) {
            overview.expiring.append(std::move(document));
        }
    }
}

// Rates the persons over the facts (the documents' own or each person's latest of a type:
// the rows come out the same) and counts what they miss.
void rateOverview(DashboardOperations::Overview& overview, const QList<Employee>& persons,
                  const QList<ComplianceEngine::DocumentFacts>& facts, const QStringList& tracked,
                  qint64 nowMs)
{
    if (overview.tracking) {
        overview.rows = ComplianceEngine::computeFromFacts(persons, facts, tracked, nowMs);
    }
    for (const ComplianceRow& row : overview.rows) {
        overview.missing += row.missingCount();
    }
}

// The overview of this machine's archive, read on the reader: the counts from the indexes, the
// due documents' few columns, and the tracked types' latest expiries alone.
DashboardOperations::Overview readOverviewHere(DashboardOperations::Overview overview,
                                               const QList<Employee>& persons,
                                               const QStringList& tracked, qint64 nowMs,
                                               qint64 dueBeforeMs)
{
    DocumentQueries& documents = DatabaseHelper::instance().documents();
    overview.documentCount = documents.archiveSize();
    overview.dueCounts = documents.expiryCounts(nowMs, nowMs + BriefingService::kSoonMs);
    splitDue(documents.dueDocuments(dueBeforeMs), overview, nowMs, dueBeforeMs);
    rateOverview(overview, persons,
                 overview.tracking ? documents.complianceFactsOf(tracked)
                                   : QList<ComplianceEngine::DocumentFacts>(),
                 tracked, nowMs);
    return overview;
}

// The same overview of the office's archive, from the same reads made there.
DashboardOperations::Overview rateOfficeOverview(DashboardOperations::Overview overview,
                                                 RemoteDataRepository::ArchiveOverview read,
                                                 const QList<Employee>& persons,
                                                 const QStringList& tracked, qint64 nowMs,
                                                 qint64 dueBeforeMs)
{
    overview.documentCount = read.archiveSize;
    overview.dueCounts = read.expiryCounts;
    splitDue(std::move(read.dueBefore), overview, nowMs, dueBeforeMs);
    rateOverview(overview, persons, read.facts, tracked, nowMs);
    return overview;
}

// Splits the due rows at `nowMs` and rates the persons over the facts; off the UI thread.
DashboardOperations::Overview sortAndRate(DashboardOperations::Overview overview,
                                          const QList<Employee>& persons,
                                          const QStringList& tracked, qint64 nowMs,
                                          qint64 dueBeforeMs)
{
    splitDue(std::move(overview.glance.dueBefore), overview, nowMs, dueBeforeMs);
    overview.glance.dueBefore.clear();
    rateOverview(overview, persons, overview.glance.facts, tracked, nowMs);
    overview.documentCount = int(overview.glance.facts.size());
    overview.dueCounts = BriefingService::countDocuments(overview.glance.facts, nowMs);
    overview.glance.facts = {};
    return overview;
}

}  // namespace

QCoro::Task<DashboardOperations::Overview> DashboardOperations::overview(AppState& state,
                                                                         qint64 nowMs,
                                                                         qint64 dueBeforeMs)
{
    Overview read;
    // Taken before the first wait: a screen closed meanwhile may take the state with it.
    QList<Employee> persons = state.employees();
    const QStringList tracked = CategoryStore::trackedNames();
    read.tracking = !tracked.isEmpty();
    const std::shared_ptr<DataRepository> repo = DataRepository::instance();
    if (LocalDataRepository::readsThisMachine(repo)) {
        // Read, split and rated in one turn of the reader, before whatever is asked of it next
        // (the briefing's counts): rated on a thread of its own, the rows would share the
        // cores with the next read and the window's thread.
        QFuture<Overview> reading = DatabaseHelper::instance().reader().run(
            [read = std::move(read), persons = std::move(persons), tracked, nowMs,
             dueBeforeMs]() mutable {
                return readOverviewHere(std::move(read), persons, tracked, nowMs, dueBeforeMs);
            });
        co_return co_await reading;
    }
    if (const auto office = std::dynamic_pointer_cast<RemoteDataRepository>(repo)) {
        std::optional<RemoteDataRepository::ArchiveOverview> narrow =
            co_await office->archiveOverview(nowMs, nowMs + BriefingService::kSoonMs, dueBeforeMs,
                                             tracked);
        if (narrow) {
            // Started before the wait: GCC 12 destroys a capturing lambda made inside a
            // co_await twice.
            QFuture<Overview> rating = QtConcurrent::run(
                &WorkPool::instance(),
                [read = std::move(read), narrow = std::move(*narrow), persons = std::move(persons),
                 tracked, nowMs, dueBeforeMs]() mutable {
                    return rateOfficeOverview(std::move(read), std::move(narrow), persons, tracked,
                                              nowMs, dueBeforeMs);
                });
            co_return co_await rating;
        }
    }
    // From the whole rows: an office machine of an older version knows no narrower read.
    read.glance = co_await state.archiveGlance(dueBeforeMs);
    // Started before the wait: GCC 12 destroys a capturing lambda made inside a co_await twice.
    QFuture<Overview> sorting = QtConcurrent::run(
        &WorkPool::instance(), [read = std::move(read), persons = std::move(persons), tracked,
                                nowMs, dueBeforeMs]() mutable {
            return sortAndRate(std::move(read), persons, tracked, nowMs, dueBeforeMs);
        });
    co_return co_await sorting;
}

QCoro::Task<std::optional<Suggestion>> DashboardOperations::suggestion(AppState& state)
{
    // The rules look at this machine's records, persons among them, all read on the reader's
    // own connection; a client's app state holds the office's persons, which are not these.
    const std::shared_ptr<DataRepository> repo = DataRepository::instance();
    std::optional<QList<Employee>> persons;
    if (LocalDataRepository::readsThisMachine(repo) && !state.isLoading()) {
        persons = state.employees();
    }
    QFuture<std::optional<Suggestion>> reading = DatabaseHelper::instance().reader().run(
        [persons = std::move(persons), nowMs = Clock::nowMs()] {
            return SuggestionService::load(nowMs, persons);
        });
    co_return co_await reading;
}
