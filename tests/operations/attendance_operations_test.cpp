/*
 * Checks that writing and clearing several attendance days is all or nothing on the local store,
 * and that the same calls reach the office from a client. Each test takes its store from
 * currentStore and reads the table directly to see what was kept. SQLite triggers provoke failures
 * in the middle of a run.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/local_data_repository.h"
#include "data/task_result.h"
#include "db/database_helper.h"
#include "models/employee.h"
#include "operations/attendance_operations.h"
#include "server/orvo_server.h"
#include "support/change_recorder.h"
#include "support/db_probe.h"
#include "support/office_login.h"
#include "support/test_environment.h"

using DbProbe::count;

namespace {

class AttendanceOperationsTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        // Needs the environment's database to be set up, so it follows the base SetUp.
        DataRepository::setInstance(std::make_shared<LocalDataRepository>(db()));
        worker =
            *db().persons()
                 .insertEmployee(Employee(QStringLiteral("Ali Veli"), QStringLiteral("calisan")))
                 .id;
    }
    void TearDown() override
    {
        // The server stops first, so it is no longer running when the repository and the
        // environment go.
        OrvoServer::instance().stop();
        DataRepository::setInstance(nullptr);
        TestEnvironment::TearDown();
    }

    static DatabaseHelper& db() { return DatabaseHelper::instance(); }
    // Builds three leave entries in the order given; the tests pass unsorted days so that a
    // reordering would show.
    QList<AttendanceEntry> days(qint64 ymd1, qint64 ymd2, qint64 ymd3) const
    {
        return {AttendanceEntry(worker, ymd1, AttendanceStatus::izinli, 0),
                AttendanceEntry(worker, ymd2, AttendanceStatus::izinli, 0),
                AttendanceEntry(worker, ymd3, AttendanceStatus::izinli, 0)};
    }
    // The stored day keys in the order they were written.
    static QList<qint64> writtenOrder()
    {
        QList<qint64> keys;
        for (const RecordMap& row :
             db().database().rows(QStringLiteral("SELECT ymd FROM attendance ORDER BY id"))) {
            keys.append(row.value(u"ymd").toLongLong());
        }
        return keys;
    }

    qint64 worker = 0;
};

TEST_F(AttendanceOperationsTest, SeveralDaysHereAreWrittenTogetherOrNotAtAll)
{
    const auto store = AttendanceOperations::currentStore();
    // Created after SetUp, so the insert of the worker is not among the recorded changes.
    ChangeRecorder changes;
    valueOf(AttendanceOperations::setDays(store, days(20260310, 20260302, 20260307)));
    EXPECT_EQ(writtenOrder(), (QList<qint64>{20260310, 20260302, 20260307}));
    // One inner list means one announcement for the whole run, not one per day.
    EXPECT_EQ(changes.tables(), (QList<QStringList>{{QStringLiteral("attendance")}}));

    // A refusal on the second day of a later run: the first is not kept either.
    db().database().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON attendance WHEN NEW.ymd = 20260402 "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"));
    // 20260401 goes in before the trigger aborts 20260402, so its insert has to be undone: the
    // count stays at 3, and no further change is announced.
    EXPECT_FALSE(failureOf(AttendanceOperations::setDays(store, days(20260401, 20260402, 20260403)))
                     .isEmpty());
    EXPECT_EQ(count(QStringLiteral("attendance")), 3);
    EXPECT_EQ(changes.tables().size(), 1);

    db().database().executeScript(
        QStringLiteral("CREATE TRIGGER keep BEFORE DELETE ON attendance WHEN OLD.ymd = 20260307 "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"));
    // The refused day is the middle one, so the delete of 20260302 before it must be taken back.
    EXPECT_FALSE(
        failureOf(AttendanceOperations::clearDays(store, worker, {20260302, 20260307, 20260310}))
            .isEmpty());
    EXPECT_EQ(count(QStringLiteral("attendance")), 3);
    db().database().executeScript(QStringLiteral("DROP TRIGGER keep"));
    // The same call now succeeds, which shows that the trigger alone had stopped it.
    valueOf(AttendanceOperations::clearDays(store, worker, {20260302, 20260307, 20260310}));
    EXPECT_EQ(count(QStringLiteral("attendance")), 0);
}

// The office takes one day per request; the page's store reaches it from a client.
TEST_F(AttendanceOperationsTest, OnAClientTheDaysGoToTheOfficeOneByOne)
{
    ASSERT_TRUE(logInToOffice(QStringLiteral("ik"), QStringLiteral("patron")));
    // Taken after the login, since currentStore picks the store for the present state of the
    // process.
    const auto office = AttendanceOperations::currentStore();
    valueOf(AttendanceOperations::setDays(office, days(20260310, 20260302, 20260307)));
    EXPECT_EQ(writtenOrder(), (QList<qint64>{20260310, 20260302, 20260307}));
    valueOf(AttendanceOperations::clearDays(office, worker, {20260302, 20260307}));
    const AttendanceOperations::PersonMonth month =
        valueOf(AttendanceOperations::personMonth(office, worker, QDate(2026, 3, 1)));
    // Three days written less two cleared leaves one.
    ASSERT_EQ(month.entries.size(), 1);
    EXPECT_EQ(month.entries.first().ymd, 20260310);
}

}  // namespace
