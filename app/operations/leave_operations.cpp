/*
 * Stores leave records, marks their days in the attendance sheet and computes each worker's
 * balance for the current year. Adding takes two steps: the record goes into the local database,
 * then its days go to the current attendance store, which may refuse them. A failure of the second
 * step leaves the record stored, and add marks that case with a fixed opening phrase that
 * storedDespite looks for.
 */
#include "operations/leave_operations.h"

#include <QCoroFuture>

#include "db/database_helper.h"
#include "engine/leave_engine.h"
#include "operations/attendance_operations.h"
#include "operations/client_records.h"
#include "utils/app_error.h"
#include "utils/clock.h"
#include "utils/friendly_error.h"

namespace {

const QString kLeaveKey = QStringLiteral("izin");
// Both the opening of add's error message and the test in storedDespite, so the two must go on
// sharing this one constant.
const QString kDaysNotWritten = QStringLiteral("Puantaj kaydedilemedi");

DatabaseHelper& leaveDatabase()
{
    return DatabaseHelper::instance();
}

}  // namespace

QCoro::Task<QHash<qint64, LeaveBalance>> LeaveOperations::balances(QList<Employee> workers)
{
    // Read once, so all the balances belong to the same moment even if the year turns during the
    // work.
    const QDateTime now = Clock::now();
    // Every record of a big firm and a balance for each of its workers: on the reader, off the
    // window's thread.
    auto reading = leaveDatabase().reader().run([workers = std::move(workers), now] {
        // One grouped read serves all the workers, instead of a query for each.
        QHash<qint64, QList<LeaveRecord>> byPerson;
        for (auto& [personId, records] : leaveDatabase().persons().getAllLeaveRecordsGrouped()) {
            byPerson.insert(personId, std::move(records));
        }
        QHash<qint64, LeaveBalance> balances;
        for (const Employee& worker : workers) {
            if (worker.id) {
                // A worker without records still gets a balance, computed from an empty list.
                balances.insert(*worker.id,
                                yearBalance(byPerson.value(*worker.id), worker.startDate, now));
            }
        }
        return balances;
    });
    co_return co_await reading;
}

QCoro::Task<QList<LeaveRecord>> LeaveOperations::records(qint64 personId)
{
    co_return leaveDatabase().persons().getLeaveRecords(personId);
}

LeaveBalance LeaveOperations::yearBalance(const QList<LeaveRecord>& records,
                                          std::optional<qint64> startDate, const QDateTime& now)
{
    // The year straight from the day key: no date conversion per record of a big firm.
    const int year = now.date().year();
    QList<LeaveRecord> thisYear;
    for (const LeaveRecord& record : records) {
        // 20250314 / 10000 is 2025. The start day alone decides: a leave from 20241230 into
        // January belongs wholly to 2024.
        if (record.startYmd / 10000 == year) {
            thisYear.append(record);
        }
    }
    return LeaveEngine::computeBalance(thisYear, startDate, now);
}

QCoro::Task<LeaveRecord> LeaveOperations::add(LeaveRecord record)
{
    ClientRecords::requireWritable(kLeaveKey);
    // Refuses a reversed or impossible range before anything is stored.
    const QList<qint64> days = record.dayKeys();
    // A passed id is dropped, so this always inserts a new record.
    record.id.reset();
    record.note = record.note.trimmed();
    record.id = leaveDatabase().persons().insertLeaveRecord(record);

    QList<AttendanceEntry> entries;
    entries.reserve(days.size());
    for (const qint64 ymd : days) {
        entries.append(AttendanceEntry(record.employeeId, ymd, record.attendanceStatus(), 0));
    }
    // The record is already stored by now and is not taken back; the failure is kept to be
    // reworded below.
    std::exception_ptr failure;
    try {
        co_await AttendanceOperations::setDays(AttendanceOperations::currentStore(),
                                               std::move(entries));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        const QString reason = friendlyError(failure);
        // The office's refusal already says so, with its status.
        if (reason.startsWith(kDaysNotWritten)) {
            std::rethrow_exception(failure);
        }
        throw AppError(kDaysNotWritten + QStringLiteral(": ") + reason);
    }
    co_return record;
}

bool LeaveOperations::storedDespite(const std::exception_ptr& failure)
{
    // False for a failure from before the days were written, such as a refused range, as that
    // message lacks the phrase.
    return friendlyError(failure).startsWith(kDaysNotWritten);
}

QCoro::Task<> LeaveOperations::remove(LeaveRecord record)
{
    ClientRecords::requireWritable(kLeaveKey);
    // The whole record is passed, not just its id, because its attendance days are removed with
    // it.
    leaveDatabase().persons().deleteLeaveRecordAndDays(record);
    co_return;
}
