/*
 * Drives the leave and performance-review operations against a real SQLite file and checks both
 * what they return and which rows they leave. The leave fixture fixes the clock, installs a local
 * repository and stores one worker; the review fixture inherits all of that. Writes go through the
 * operations, whose results are unwrapped with valueOf or failureOf. The outcome is then read back
 * through the database helper or by counting rows, so a write that reports success but stores the
 * wrong thing still shows up.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

#include "data/local_data_repository.h"
#include "data/task_result.h"
#include "db/database_helper.h"
#include "models/employee.h"
#include "operations/client_offers.h"
#include "operations/client_records.h"
#include "operations/leave_operations.h"
#include "operations/performance_operations.h"
#include "server/orvo_server.h"
#include "support/db_probe.h"
#include "support/fake_clock.h"
#include "support/office_login.h"
#include "support/test_environment.h"
#include "utils/friendly_error.h"

using DbProbe::count;

namespace {

using Day = std::pair<qint64, AttendanceStatus>;

// Leave and reviews on a real file: the records and the attendance days a leave marks.
class LeaveOperationsTest : public TestEnvironment {
protected:
    // The base set-up comes first because the repository and the insert below both work on the
    // database.
    void SetUp() override
    {
        TestEnvironment::SetUp();
        // Entitlement and "this year" are both reckoned from the current time, so the expected
        // balances hold only on this date, 14 May 2025, unless a test moves the clock.
        clock = std::make_unique<FakeClock>(QDateTime(QDate(2025, 5, 14), QTime(10, 0)));
        DataRepository::setInstance(std::make_shared<LocalDataRepository>(db()));
        Employee worker(QStringLiteral("Can Usta"), QStringLiteral("calisan"));
        // Four full years of service: 14 days.
        worker.startDate = QDateTime(QDate(2021, 2, 1), QTime(9, 0)).toMSecsSinceEpoch();
        // The returned copy is kept because it carries the id that canId() dereferences; the local
        // worker was built without one.
        can = db().persons().insertEmployee(worker);
    }
    // The server is stopped first, since one test logs in to an office, and the repository is
    // dropped before the base tear-down. The fake clock outlives all of that.
    void TearDown() override
    {
        OrvoServer::instance().stop();
        DataRepository::setInstance(nullptr);
        TestEnvironment::TearDown();
        clock.reset();
    }

    static DatabaseHelper& db() { return DatabaseHelper::instance(); }
    // Valid only after SetUp has stored the worker, as the id is dereferenced without a check.
    qint64 canId() const { return *can.id; }
    // Goes through the operation and not straight to the table, so the attendance days of the
    // range are marked as well. Both ends are yyyymmdd keys and belong to the leave.
    LeaveRecord add(LeaveType type, qint64 from, qint64 to)
    {
        return valueOf(LeaveOperations::add(LeaveRecord(canId(), type, from, to)));
    }
    // Every attendance day of the person in the months of those keys, in day order.
    QList<Day> daysOf(std::initializer_list<std::pair<int, int>> months) const
    {
        // Only the listed months are read, so a day marked in another month would go unnoticed;
        // callers list each month their leave could touch.
        QList<Day> days;
        for (const auto& [year, month] : months) {
            for (const AttendanceEntry& entry :
                 db().persons().getAttendanceForEmployeeMonth(canId(), year, month)) {
                days.append({entry.ymd, entry.status});
            }
        }
        // Makes the result independent of the order of the months and of the rows. Keys are
        // yyyymmdd, so number order is calendar order, over New Year too: 20241231 comes before
        // 20250101.
        std::sort(days.begin(), days.end(),
                  [](const Day& a, const Day& b) { return a.first < b.first; });
        return days;
    }

    // Held by pointer so that SetUp can start it and TearDown can end it at a chosen point; tests
    // move the time with set().
    std::unique_ptr<FakeClock> clock;
    Employee can;
};

// Medical leave marks its own status, while excuse and unpaid leave both mark izinli.
TEST_F(LeaveOperationsTest, EachCalendarDayIsMarkedWithTheStatusOfItsKind)
{
    struct Case {
        const char* name;
        LeaveType type;
        qint64 from;
        qint64 to;
        QList<Day> days;
    };
    const auto izinli = AttendanceStatus::izinli;
    const Case cases[] = {
        // A Friday to the Sunday after it, the weekend included.
        {"medical report Fri-Sun",
         LeaveType::raporlu,
         20250516,
         20250518,
         {{20250516, AttendanceStatus::raporlu},
          {20250517, AttendanceStatus::raporlu},
          {20250518, AttendanceStatus::raporlu}}},
        {"one day", LeaveType::mazeret, 20250520, 20250520, {{20250520, izinli}}},
        // Across a daylight-saving change no day is repeated or skipped.
        {"across March's last Sunday",
         LeaveType::ucretsiz,
         20250329,
         20250401,
         {{20250329, izinli}, {20250330, izinli}, {20250331, izinli}, {20250401, izinli}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the attendance is cleared between cases, so each expected list holds the days of
        // one leave. The leave records pile up, which is why three are counted after the loop.
        db().database().execute(QStringLiteral("DELETE FROM attendance"));
        const LeaveRecord stored = add(c.type, c.from, c.to);
        ASSERT_TRUE(stored.id);
        // All three months are read for every case, so a day marked in the wrong one of them fails
        // the comparison.
        EXPECT_EQ(daysOf({{2025, 3}, {2025, 4}, {2025, 5}}), c.days);
    }
    EXPECT_EQ(count(QStringLiteral("leave_records")), 3);
}

TEST_F(LeaveOperationsTest, ALeaveOverNewYearMarksBothYearsAndCountsInTheYearItStarts)
{
    // Set back into 2024, so that the year the leave starts in is the current one when the balance
    // is first asked for.
    clock->set(QDateTime(QDate(2024, 12, 20), QTime(10, 0)));
    add(LeaveType::yillik, 20241230, 20250102);
    const auto izinli = AttendanceStatus::izinli;
    EXPECT_EQ(daysOf({{2024, 12}, {2025, 1}}),
              (QList<Day>{
                  {20241230, izinli}, {20241231, izinli}, {20250101, izinli}, {20250102, izinli}}));
    const auto balances = valueOf(LeaveOperations::balances({can}));
    // All four days count in 2024, though 1 and 2 January lie in 2025: the leave is not split at
    // the year's end.
    EXPECT_EQ(balances.value(canId()).usedDays, 4);
    // In the next year it counts for nothing.
    clock->set(QDateTime(QDate(2025, 1, 5), QTime(10, 0)));
    EXPECT_EQ(valueOf(LeaveOperations::balances({can})).value(canId()).usedDays, 0);
}

TEST_F(LeaveOperationsTest, AFullDayWithOvertimeBecomesALeaveDayWithNone)
{
    // The day already has an entry, so the leave has to replace it. A second entry for the day, or
    // the 3.5 overtime left on it, would fail below.
    db().persons().setAttendance(AttendanceEntry(canId(), 20250512, AttendanceStatus::tamGun, 3.5));
    add(LeaveType::yillik, 20250512, 20250512);
    const QList<AttendanceEntry> month =
        db().persons().getAttendanceForEmployeeMonth(canId(), 2025, 5);
    ASSERT_EQ(month.size(), 1);
    EXPECT_EQ(month.first().status, AttendanceStatus::izinli);
    EXPECT_EQ(month.first().overtime, 0);
}

TEST_F(LeaveOperationsTest, DeletingClearsEveryDayEvenOnesEditedSinceAndLeavesOthers)
{
    const LeaveRecord stored = add(LeaveType::yillik, 20250505, 20250507);
    // 6 May lies inside the leave but no longer has the leave status, so a deletion that looked
    // only for izinli days would miss it. 8 May is just past the end and must survive.
    db().persons().setAttendance(AttendanceEntry(canId(), 20250506, AttendanceStatus::tamGun, 2));
    db().persons().setAttendance(AttendanceEntry(canId(), 20250508, AttendanceStatus::tamGun));
    valueOf(LeaveOperations::remove(stored));
    EXPECT_EQ(count(QStringLiteral("leave_records")), 0);
    EXPECT_EQ(daysOf({{2025, 5}}), (QList<Day>{{20250508, AttendanceStatus::tamGun}}));
}

// The start is one day after the end. The sentence itself is not compared, only that there is one,
// and both tables are counted because a leave writes to both.
TEST_F(LeaveOperationsTest, AReversedRangeIsRefusedBeforeAnythingIsStored)
{
    EXPECT_FALSE(
        failureOf(LeaveOperations::add(LeaveRecord(canId(), LeaveType::yillik, 20250510, 20250509)))
            .isEmpty());
    EXPECT_EQ(count(QStringLiteral("leave_records")), 0);
    EXPECT_EQ(count(QStringLiteral("attendance")), 0);
}

// A day that cannot be written: the record stays, no day of it is half-written, the failure
// says so, and deleting the record leaves the person's other days alone.
TEST_F(LeaveOperationsTest, AFailedDayKeepsTheRecordAndSaysSoAndDeletingItStillWorks)
{
    // Stored before the leave and outside its range, to show at the end that the deletion touches
    // only the leave's own days.
    db().persons().setAttendance(AttendanceEntry(canId(), 20250601, AttendanceStatus::tamGun));
    // The trigger stops 21 May, the middle one of the five days, so days already written on either
    // side of it would have to be taken back.
    db().database().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON attendance WHEN NEW.ymd = 20250521 "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"));
    const QString failure = failureOf(
        LeaveOperations::add(LeaveRecord(canId(), LeaveType::yillik, 20250519, 20250523)));
    EXPECT_TRUE(failure.startsWith(QStringLiteral("Puantaj kaydedilemedi: ")))
        << failure.toStdString();
    // RAISE(ABORT) reaches the caller as SQLITE_CONSTRAINT, so the general sentence for that code
    // is expected after the attendance prefix.
    EXPECT_TRUE(failure.contains(databaseErrorSentence(SQLITE_CONSTRAINT)))
        << failure.toStdString();
    const QList<LeaveRecord> records = valueOf(LeaveOperations::records(canId()));
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(daysOf({{2025, 5}}), QList<Day>{});
    db().database().executeScript(QStringLiteral("DROP TRIGGER fail"));

    valueOf(LeaveOperations::remove(records.first()));
    EXPECT_EQ(count(QStringLiteral("leave_records")), 0);
    EXPECT_EQ(daysOf({{2025, 6}}), (QList<Day>{{20250601, AttendanceStatus::tamGun}}));
}

TEST_F(LeaveOperationsTest, TheBalanceCountsThisYearsAnnualLeaveAgainstTheEntitlement)
{
    // Without a start date there is no service to count, so the entitlement is 0, yet the days
    // taken are still counted.
    Employee noStart(QStringLiteral("Deniz Yeni"), QStringLiteral("calisan"));
    noStart = db().persons().insertEmployee(noStart);
    Employee veteran(QStringLiteral("Eski Usta"), QStringLiteral("calisan"));
    // Five years exactly today: 20 days; one day less of service gives 14.
    veteran.startDate = QDateTime(QDate(2020, 5, 14), QTime(8, 0)).toMSecsSinceEpoch();
    veteran = db().persons().insertEmployee(veteran);
    Employee almost(QStringLiteral("Yeni Usta"), QStringLiteral("calisan"));
    // One day later than the veteran's start: on 14 May 2025 this is four full years and not five,
    // so 14 days.
    almost.startDate = QDateTime(QDate(2020, 5, 15), QTime(8, 0)).toMSecsSinceEpoch();
    almost = db().persons().insertEmployee(almost);

    add(LeaveType::yillik, 20250303, 20250312);  // 10
    add(LeaveType::yillik, 20250407, 20250412);  // 6
    // Excuse and medical leave are left out of the used days; only yillik counts against the
    // entitlement.
    add(LeaveType::mazeret, 20250415, 20250415);
    add(LeaveType::raporlu, 20250416, 20250418);
    add(LeaveType::yillik, 20241230, 20250103);  // started last year
    // Inserted directly because add() is bound to Can. Both ends count, so 10 to 12 February is 3
    // days.
    db().persons().insertLeaveRecord(
        LeaveRecord(*noStart.id, LeaveType::yillik, 20250210, 20250212));

    const auto balances =
        valueOf(LeaveOperations::balances({can, noStart, veteran, almost, Employee()}));
    // Five people are asked about and four come back: the Employee without an id gets no entry.
    EXPECT_EQ(balances.size(), 4);
    EXPECT_EQ(balances.value(canId()), (LeaveBalance{14, 16}));
    // 14 minus 16; an overdrawn balance stays negative and is not cut off at 0.
    EXPECT_EQ(balances.value(canId()).remainingDays(), -2);
    EXPECT_EQ(balances.value(*noStart.id), (LeaveBalance{0, 3}));
    EXPECT_EQ(balances.value(*veteran.id), (LeaveBalance{20, 0}));
    EXPECT_EQ(balances.value(*almost.id), (LeaveBalance{14, 0}));
}

// Adds nothing of its own; it gives the review tests a suite name while reusing the worker, clock
// and add().
class PerformanceOperationsTest : public LeaveOperationsTest {};

TEST_F(PerformanceOperationsTest, TheQuarterTakesItsMonthsTasksAndOverlappingLeave)
{
    // The second quarter of 2025: 2 absent, 15 full and 3 half days, and days outside it; none
    // on the days the leave below marks.
    int day = 10;
    // The day counter is shared and runs on across calls, so the months get 10-11 April, 12-26 May
    // and 27-29 June.
    const auto mark = [&](int month, AttendanceStatus status, int n) {
        for (int i = 0; i < n; ++i) {
            db().persons().setAttendance(
                AttendanceEntry(canId(), AttendanceEntry::ymdOf(2025, month, day++), status));
        }
    };
    mark(4, AttendanceStatus::gelmedi, 2);
    mark(5, AttendanceStatus::tamGun, 15);
    mark(6, AttendanceStatus::yarimGun, 3);
    // Restarted so that March gets 5-13 and July 14-22. Running on from 30, the nine March days
    // would pass the end of the month.
    day = 5;
    mark(3, AttendanceStatus::gelmedi, 9);
    mark(7, AttendanceStatus::gelmedi, 9);

    // 3 done of 8 due in the quarter, with the edges of its last day.
    const auto addTask = [&](const QDateTime& due, bool done, std::optional<qint64> who) {
        TaskItem task(QStringLiteral("İş"), due.toMSecsSinceEpoch());
        task.done = done;
        task.assignedTo = who;
        db().tasks().insertTask(task);
    };
    // Due on 2 to 8 April, the first two of them done. With the one due late on 30 June that makes
    // 3 done of 8.
    for (int i = 0; i < 7; ++i) {
        addTask(QDateTime(QDate(2025, 4, 2 + i), QTime(9, 0)), i < 2, canId());
    }
    addTask(QDateTime(QDate(2025, 6, 30), QTime(23, 30)), true, canId());
    // This task and the next fall just outside the quarter, one at the first minute after it and
    // one at the last minute before. The third is inside but assigned to nobody. Counting any of
    // them would change the 3/8.
    addTask(QDateTime(QDate(2025, 7, 1), QTime(0, 0)), true, canId());
    addTask(QDateTime(QDate(2025, 3, 31), QTime(23, 59)), false, canId());
    addTask(QDateTime(QDate(2025, 5, 5), QTime(9, 0)), false, std::nullopt);

    add(LeaveType::yillik, 20250325, 20250403);   // 10 days, from March
    add(LeaveType::raporlu, 20250630, 20250702);  // 3 days, into July
    add(LeaveType::yillik, 20250801, 20250801);

    const auto quarter = valueOf(PerformanceOperations::personQuarter(canId(), 2025, 2));
    ASSERT_TRUE(quarter.metrics.absenceRate);
    // 2 absent of 2 + 15 + 3 = 20 days. A half day counts as a day present, and the leave days
    // inside the quarter are not in the divisor; with those four it would be 2/24.
    EXPECT_DOUBLE_EQ(quarter.metrics.absenceRate->rate(), 0.1);
    ASSERT_TRUE(quarter.metrics.taskCompletionRate);
    EXPECT_DOUBLE_EQ(quarter.metrics.taskCompletionRate->rate(), 3.0 / 8.0);
    // 10 + 3: a leave that overlaps the quarter counts with its whole length, and the August one
    // does not overlap.
    EXPECT_EQ(quarter.metrics.leaveDays, 13);
    // The first quarter holds the same March leave with all its days.
    EXPECT_EQ(valueOf(PerformanceOperations::personQuarter(canId(), 2025, 1)).metrics.leaveDays,
              10);
}

TEST_F(PerformanceOperationsTest, ReviewsComeNewestFirstAndTheLatestIsPerWorker)
{
    Employee ayse = db().persons().insertEmployee(
        Employee(QStringLiteral("Ayşe Kaya"), QStringLiteral("calisan")));
    valueOf(PerformanceOperations::add(PerformanceReview(canId(), 2024, 4, 5)));
    // The note is given with blanks around it to show that it is stored trimmed.
    const PerformanceReview stored = valueOf(PerformanceOperations::add(
        PerformanceReview(canId(), 2025, 1, 2, QStringLiteral("  geç  "))));
    EXPECT_TRUE(stored.id);
    EXPECT_EQ(stored.note, QStringLiteral("geç"));

    // Asked for the second quarter, yet both earlier reviews come back: the list covers the
    // person's reviews, while the metrics cover the quarter.
    const auto quarter = valueOf(PerformanceOperations::personQuarter(canId(), 2025, 2));
    ASSERT_EQ(quarter.reviews.size(), 2);
    EXPECT_EQ(quarter.reviews.first().periodLabel(), QStringLiteral("Ç1 2025"));
    // With no attendance and no tasks there is nothing to divide by, so the rates are absent and
    // not 0.
    EXPECT_FALSE(quarter.metrics.absenceRate);
    EXPECT_FALSE(quarter.metrics.taskCompletionRate);

    const auto latest = valueOf(PerformanceOperations::latestReviews({can, ayse}));
    ASSERT_TRUE(latest.value(canId()));
    EXPECT_EQ(latest.value(canId())->score, 2);
    // Someone never reviewed still has a key, with no review under it.
    EXPECT_TRUE(latest.contains(*ayse.id));
    EXPECT_FALSE(latest.value(*ayse.id));

    valueOf(PerformanceOperations::remove(*stored.id));
    // Once the newest review is gone, the one from the last quarter of 2024 becomes the latest
    // again.
    EXPECT_EQ(valueOf(PerformanceOperations::latestReviews({can})).value(canId())->score, 5);
}

TEST_F(PerformanceOperationsTest, AQuarterOrScoreOutOfRangeIsRefused)
{
    // Each pair breaks one bound by one step: quarters 0 and 5 with a good score, then scores 0
    // and 6 with a good quarter.
    for (const auto& [quarter, score] : {std::pair{0, 3}, {5, 3}, {2, 0}, {2, 6}}) {
        SCOPED_TRACE(quarter * 10 + score);
        EXPECT_FALSE(
            failureOf(PerformanceOperations::add(PerformanceReview(canId(), 2025, quarter, score)))
                .isEmpty());
    }
    EXPECT_EQ(count(QStringLiteral("performance_reviews")), 0);
}

// On a client of the office server every write of both areas is refused and this machine's
// file keeps what it had.
TEST_F(PerformanceOperationsTest, AClientIsRefusedEveryWriteOfBothAreas)
{
    // Both records are stored before the login, while this machine may still write. They give the
    // two removals something real to refuse.
    const LeaveRecord leave = add(LeaveType::yillik, 20250505, 20250506);
    const PerformanceReview review =
        valueOf(PerformanceOperations::add(PerformanceReview(canId(), 2025, 1, 4)));
    ASSERT_TRUE(logInToOffice(QStringLiteral("ofis"), QStringLiteral("patron")));
    // If the login had not made this a client, the writes below would simply go through, so the
    // test stops here.
    ASSERT_TRUE(ClientOffers::isClient());
    EXPECT_EQ(failureOf(LeaveOperations::add(
                  LeaveRecord(canId(), LeaveType::yillik, 20250601, 20250602))),
              ClientRecords::kRefusal);
    EXPECT_EQ(failureOf(LeaveOperations::remove(leave)), ClientRecords::kRefusal);
    EXPECT_EQ(failureOf(PerformanceOperations::add(PerformanceReview(canId(), 2025, 2, 1))),
              ClientRecords::kRefusal);
    EXPECT_EQ(failureOf(PerformanceOperations::remove(*review.id)), ClientRecords::kRefusal);
    EXPECT_EQ(count(QStringLiteral("leave_records")), 1);
    EXPECT_EQ(count(QStringLiteral("performance_reviews")), 1);
    // The two days of the first leave, 5 and 6 May; the refused leave in June added none.
    EXPECT_EQ(count(QStringLiteral("attendance")), 2);
}

}  // namespace
