/*
 * Reads and writes attendance entries and advances through a repository, and turns a month of them
 * into counts, summaries or a payslip. The page methods take the Store that currentStore() handed
 * out and use it for every call, while daysByPerson() and monthSummaries() look up the current
 * repository themselves. Writes of several days split on whether that store is remote: local ones
 * go to the database as one batch, remote ones day by day. The payslip is built only from the
 * values passed in, with no read of its own.
 */
#include "operations/attendance_operations.h"

#include <QCoroFuture>

#include "data/data_repository.h"
#include "data/reader_reads.h"
#include "db/database_helper.h"
#include "engine/report_service.h"
#include "services/storage_service.h"
#include "services/worker_task.h"

AttendanceOperations::Store AttendanceOperations::currentStore()
{
    // Shared ownership keeps this repository alive for the page even after another one becomes
    // current.
    return DataRepository::instance();
}

QCoro::Task<QHash<qint64, int>> AttendanceOperations::daysByPerson(QDate month)
{
    const int year = month.year();
    const int monthOfYear = month.month();
    // A big firm's month: on the reader, off the window's thread.
    auto reading = ReaderReads::orOffice(
        [year, monthOfYear] {
            return DatabaseHelper::instance().persons().getAttendanceMonth(year, monthOfYear);
        },
        [year, monthOfYear](DataRepository& office) {
            return office.getAttendanceMonth(year, monthOfYear);
        });
    // The task is made in its own statement and awaited here, which keeps the capturing lambdas
    // out of the co_await expression.
    const QList<AttendanceEntry> entries = co_await std::move(reading);
    QHash<qint64, int> counts;
    for (const AttendanceEntry& entry : entries) {
        // A missing key starts at 0, so entries of persons 7, 7 and 9 give 7 → 2 and 9 → 1. A
        // person without entries has no key at all, and callers must read that as zero days.
        ++counts[entry.employeeId];
    }
    co_return counts;
}

QCoro::Task<QList<AttendanceSummary>> AttendanceOperations::monthSummaries(QList<Employee> workers,
                                                                           QDate month)
{
    const std::shared_ptr<DataRepository> repository = DataRepository::instance();
    // The whole month is read once for everybody and grouped by person below, so the number of
    // reads stays at two however many workers are given.
    const QList<AttendanceEntry> entries =
        co_await repository->getAttendanceMonth(month.year(), month.month());
    const QList<Advance> advances =
        co_await repository->getAdvancesMonth(month.year(), month.month());
    QHash<qint64, QList<AttendanceEntry>> entriesOf;
    for (const AttendanceEntry& entry : entries) {
        entriesOf[entry.employeeId].append(entry);
    }
    QHash<qint64, QList<Advance>> advancesOf;
    for (const Advance& advance : advances) {
        advancesOf[advance.employeeId].append(advance);
    }
    QList<AttendanceSummary> summaries;
    summaries.reserve(workers.size());
    for (const Employee& worker : workers) {
        // A worker not stored yet has no id and is looked up under 0. Where a key is missing,
        // value() yields an empty list, so a worker with no entries or advances still gets a
        // summary and the result matches the given order one to one.
        const qint64 id = worker.id.value_or(0);
        summaries.append(
            AttendanceCalc::forEmployee(worker, entriesOf.value(id), advancesOf.value(id), month));
    }
    co_return summaries;
}

QCoro::Task<AttendanceOperations::PersonMonth> AttendanceOperations::personMonth(Store store,
                                                                                 qint64 personId,
                                                                                 QDate month)
{
    PersonMonth shown;
    // The two reads run one after the other, and a failure of either yields no month rather than
    // half of one.
    shown.entries =
        co_await store->getAttendanceForEmployeeMonth(personId, month.year(), month.month());
    shown.advances =
        co_await store->getAdvancesForEmployeeMonth(personId, month.year(), month.month());
    co_return shown;
}

QCoro::Task<> AttendanceOperations::setDay(Store store, AttendanceEntry entry)
{
    co_await store->setAttendance(std::move(entry));
}

QCoro::Task<> AttendanceOperations::clearDay(Store store, qint64 personId, qint64 ymd)
{
    co_await store->clearAttendance(personId, ymd);
}

QCoro::Task<> AttendanceOperations::setDays(Store store, QList<AttendanceEntry> entries)
{
    if (!store->isRemote()) {
        // Here all the days or none.
        DatabaseHelper::instance().persons().setAttendances(entries);
        co_return;
    }
    // The office takes one day per request.
    for (AttendanceEntry& entry : entries) {
        // Days sent before a failure stay stored: if the third of five fails, the first two are
        // kept and the last two are never sent. The caller should read the month again after an
        // error.
        co_await store->setAttendance(std::move(entry));
    }
}

QCoro::Task<> AttendanceOperations::clearDays(Store store, qint64 personId, QList<qint64> ymds)
{
    // Split as in setDays(): one local call for all the days, or one request per day that can stop
    // partway.
    if (!store->isRemote()) {
        DatabaseHelper::instance().persons().clearAttendances(personId, ymds);
        co_return;
    }
    for (const qint64 ymd : ymds) {
        co_await store->clearAttendance(personId, ymd);
    }
}

QCoro::Task<> AttendanceOperations::addAdvance(Store store, Advance advance)
{
    co_await store->insertAdvance(std::move(advance));
}

QCoro::Task<> AttendanceOperations::deleteAdvance(Store store, qint64 advanceId)
{
    co_await store->deleteAdvance(advanceId);
}

QCoro::Task<QString> AttendanceOperations::savePayslip(Employee person, AttendanceSummary summary,
                                                       QList<Advance> advances, QDate month,
                                                       QString fileName)
{
    // The letterhead is taken while the capture is made, before the worker starts, so the worker
    // lays out the page from copies that later edits cannot change.
    auto building = startOnWorker([letterhead = ReportLetterhead::current(), person, summary,
                                   advances, month, fileName] {
        return StorageService::saveOutput(
            ReportService::buildPayslip(letterhead, person, summary, advances, month), fileName);
    });
    co_return (co_await building).take();
}
