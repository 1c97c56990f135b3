/*
 * Checks what deciding an approval request does to the database. The decision tests store a
 * request, decide it through approvals(), then read the request back and count the rows in the
 * tables a decision writes. An accepted decision changes the request and its resulting records
 * together and is announced once; a refused or failed one must leave both as they were. The last
 * test covers the order of the two request lists. The fixture supplies the employee, cash book and
 * project that the requests refer to.
 */
#include <functional>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "models/advance.h"
#include "models/attendance_entry.h"
#include "models/employee.h"
#include "models/leave_record.h"
#include "support/change_recorder.h"
#include "support/db_probe.h"
#include "support/fake_clock.h"
#include "support/test_environment.h"
#include "utils/app_error.h"
#include "utils/moved_on_error.h"

using DbProbe::activityLines;
using DbProbe::count;
using DbProbe::LogLine;

namespace {

// Built from local date and time, so the local day is 20240306 in whatever time zone the tests
// run; the advance case depends on that day.
const qint64 kNow = QDateTime(QDate(2024, 3, 6), QTime(15, 30)).toMSecsSinceEpoch();

}  // namespace

class ApprovalQueriesTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        // The base setup has to come first, because the lines below already insert rows.
        TestEnvironment::SetUp();
        person =
            db().insert(QStringLiteral("employees"),
                        Employee(QStringLiteral("Mehmet Kaya"), QStringLiteral("calisan")).toMap());
        book = helper().cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
        // Project 12 is the one the expense case with empty texts points to.
        DbProbe::addRows(QStringLiteral("projects"), {12});
    }

    DatabaseHelper& helper() { return DatabaseHelper::instance(); }
    ApprovalQueries& approvals() { return helper().approvals(); }
    SqliteDatabase& db() { return helper().database(); }

    // Reads the row directly instead of through approvals(), so the check does not lean on the
    // class under test. The id must exist: value() throws on an empty result.
    OnayTalebi stored(qint64 id)
    {
        return db()
            .queryOne<OnayTalebi>(QStringLiteral("SELECT * FROM onay_talepleri WHERE id = ?"), {id})
            .value();
    }
    QList<AttendanceEntry> attendance()
    {
        // Sorting by day gives the key lists in the cases a fixed order to compare against.
        return db().query<AttendanceEntry>(QStringLiteral("SELECT * FROM attendance ORDER BY ymd"));
    }
    // Rows of the tables a decision writes, in the order advances, cash entries, leave records,
    // attendance, log lines.
    QList<int> written()
    {
        QList<int> rows;
        for (const char* table :
             {"advances", "cash_entries", "leave_records", "attendance", "activity_log"}) {
            rows.append(count(QString::fromLatin1(table)));
        }
        return rows;
    }

    qint64 person = 0;
    qint64 book = 0;
};

TEST_F(ApprovalQueriesTest, DecisionsTable)
{
    FakeClock clock(kNow);
    // An empty shape leaves the request at its defaults, and an empty check adds nothing to the
    // common checks. The loop tests both before calling them, since calling an empty std::function
    // throws.
    struct Case {
        const char* name;
        OnayTuru tur;
        OnayDurumu decision;
        bool withBook;
        std::function<void(OnayTalebi&)> shape;
        QString refusal;  // empty when the decision goes through
        QList<int> rows;  // see written(); the pre-existing attendance row included
        std::function<void(const OnayTalebi& decided)> check;
    };
    const auto leave = [](qint64 start, std::optional<qint64> end, qint64 type = 0) {
        // Captures by copy because the returned function runs in the loop below, long after the
        // parameters of the outer call are gone.
        return [=](OnayTalebi& t) {
            t.leaveTypeIndex = type;
            t.leaveStartYmd = start;
            t.leaveEndYmd = end;
        };
    };
    // The attendance keys from `from` on, each checked to be a leave day.
    const auto days = [this](int status, qint64 from) {
        QList<qint64> keys;
        for (const AttendanceEntry& e : attendance()) {
            if (e.ymd < from) continue;
            EXPECT_EQ(int(e.status), status) << e.ymd;
            // The row marked beforehand has 3 hours of overtime, so zero here shows that leave
            // replaced its values and not just its status.
            EXPECT_EQ(e.overtime, 0) << e.ymd;
            keys.append(e.ymd);
        }
        return keys;
    };
    // Three cases share this refusal. 20240305 to 20240304 runs backwards. 20240231 is a larger
    // number than 20240229 but no calendar day, so comparing the keys alone would let it pass.
    // 20240101 to 20250101, both ends counted, is the 366 days of a leap year plus one, 367.
    const QString invalid = QStringLiteral("İzin talebinde tarih aralığı geçersiz.");
    const Case cases[] = {
        {"Friday to Monday leave, one day already marked",
         OnayTuru::izin,
         OnayDurumu::onaylandi,
         false,
         leave(20240301, 20240304),
         {},
         {0, 0, 1, 4, 0},
         [&](const OnayTalebi& t) {
             // Four leave days plus the row marked beforehand make four attendance rows, not five,
             // because 20240302 is overwritten. Saturday and Sunday are marked as well.
             EXPECT_EQ(days(3, 20240301), (QList<qint64>{20240301, 20240302, 20240303, 20240304}));
             const auto record =
                 db().queryOne<LeaveRecord>(QStringLiteral("SELECT * FROM leave_records"));
             // The request keeps the id of the record it produced, which ties the decision to its
             // leave entry.
             EXPECT_EQ(t.linkedRecordId, record->id);
             EXPECT_EQ(record->type, LeaveType::yillik);
             EXPECT_EQ(record->note, QStringLiteral("Aile ziyareti"));
             EXPECT_EQ(record->createdAt, kNow);
         }},
        {"raporlu leave across the year's end",
         OnayTuru::izin,
         OnayDurumu::onaylandi,
         false,
         leave(20241230, 20250102, 3),
         {},
         {0, 0, 1, 5, 0},
         [&](const OnayTalebi&) {
             // Day keys are plain numbers, so adding one to 20241231 would give 20241232; the
             // expected list needs real calendar steps. The row of 20240302 lies outside this
             // range and survives, which makes five rows in total.
             EXPECT_EQ(days(4, 20241230), (QList<qint64>{20241230, 20241231, 20250101, 20250102}));
         }},
        {"expense without a book",
         OnayTuru::harcama,
         OnayDurumu::onaylandi,
         false,
         {},
         QStringLiteral("Harcama onayı için bir kasa seçilmeli."),
         {0, 0, 0, 1, 0},
         {}},
        {"expense with empty texts",
         OnayTuru::harcama,
         OnayDurumu::onaylandi,
         true,
         [](OnayTalebi& t) {
             // With neither description nor category, the entry must fall back to the fixed texts
             // checked below.
             t.aciklama.clear();
             t.projectId = 12;
         },
         {},
         {0, 1, 0, 1, 1},
         [&](const OnayTalebi& t) {
             const CashEntry entry = helper().cash().getCashEntries(book).value(0);
             EXPECT_EQ(t.linkedRecordId, entry.id);
             // The book is given with the decision, not with the request, and is saved on the
             // request.
             EXPECT_EQ(t.bookId, book);
             EXPECT_EQ(entry.note, QStringLiteral("Onaylanan harcama talebi"));
             EXPECT_EQ(entry.category, QStringLiteral("Onaylı Harcama"));
             EXPECT_FALSE(entry.isIncome);
             EXPECT_EQ(entry.ts, kNow);
             EXPECT_EQ(entry.projectId, 12);
             // This line is the final 1 in the expected rows: an approved expense is logged, while
             // the leave and advance cases expect no log line. The amount 1250.5 is shown with two
             // decimals.
             EXPECT_EQ(activityLines(),
                       (QList<LogLine>{{"Kasa gideri eklendi", "Merkez · 1250.50 ₺"}}));
         }},
        {"expense with texts",
         OnayTuru::harcama,
         OnayDurumu::onaylandi,
         true,
         [](OnayTalebi& t) { t.category = QStringLiteral("Yakıt"); },
         {},
         {0, 1, 0, 1, 1},
         [&](const OnayTalebi&) {
             const CashEntry entry = helper().cash().getCashEntries(book).value(0);
             // An expense puts a prefix before the description; an advance, further down, takes it
             // over unchanged.
             EXPECT_EQ(entry.note, QStringLiteral("Harcama talebi: Aile ziyareti"));
             EXPECT_EQ(entry.category, QStringLiteral("Yakıt"));
         }},
        {"expense rejected without a book",
         OnayTuru::harcama,
         OnayDurumu::reddedildi,
         false,
         {},
         {},
         {0, 0, 0, 1, 0},
         [](const OnayTalebi& t) {
             // A rejection needs no book and creates no record, so there is nothing to link, and
             // the note passed with the decision is kept as the reason.
             EXPECT_FALSE(t.linkedRecordId.has_value());
             EXPECT_EQ(t.redNotu, QStringLiteral("Bütçe yok"));
         }},
        {"advance without a description",
         OnayTuru::avans,
         OnayDurumu::onaylandi,
         false,
         [](OnayTalebi& t) { t.aciklama.clear(); },
         {},
         {1, 0, 0, 1, 0},
         [&](const OnayTalebi& t) {
             const Advance advance =
                 *db().queryOne<Advance>(QStringLiteral("SELECT * FROM advances"));
             EXPECT_EQ(advance.employeeId, person);
             // The request names no day for the advance, so the day of the decision is used, taken
             // from kNow.
             EXPECT_EQ(advance.ymd, 20240306);  // today
             EXPECT_EQ(advance.amount, 1250.5);
             EXPECT_EQ(advance.note, QStringLiteral("Onaylanan avans talebi"));
             // Unlike leave and expenses, an approved advance writes its row without linking it to
             // the request.
             EXPECT_FALSE(t.linkedRecordId.has_value());
         }},
        {"advance with a description",
         OnayTuru::avans,
         OnayDurumu::onaylandi,
         false,
         {},
         {},
         {1, 0, 0, 1, 0},
         [&](const OnayTalebi&) {
             EXPECT_EQ(db().scalar(QStringLiteral("SELECT note FROM advances")).toString(),
                       QStringLiteral("Aile ziyareti"));
         }},
        {"leave starting after its end",
         OnayTuru::izin,
         OnayDurumu::onaylandi,
         false,
         leave(20240305, 20240304),
         invalid,
         {0, 0, 0, 1, 0},
         {}},
        {"leave on no calendar day",
         OnayTuru::izin,
         OnayDurumu::onaylandi,
         false,
         leave(20240229, 20240231),
         invalid,
         {0, 0, 0, 1, 0},
         {}},
        {"leave of 367 days",
         OnayTuru::izin,
         OnayDurumu::onaylandi,
         false,
         leave(20240101, 20250101),
         invalid,
         {0, 0, 0, 1, 0},
         {}},
        {"leave without its end",
         OnayTuru::izin,
         OnayDurumu::onaylandi,
         false,
         leave(20240301, std::nullopt),
         QStringLiteral("İzin talebinde tarih aralığı eksik."),
         {0, 0, 0, 1, 0},
         {}},
        {"pending as the decision",
         OnayTuru::avans,
         OnayDurumu::beklemede,
         true,
         {},
         QStringLiteral("Karar olarak onay ya da ret seçilmeli."),
         {0, 0, 0, 1, 0},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases run in one test on one database, so the rows of the previous case must go
        // before counting. The employee, book and project stay, since later cases still refer to
        // them.
        db().executeScript(QStringLiteral(
            "DELETE FROM onay_talepleri; DELETE FROM advances; DELETE FROM cash_entries; "
            "DELETE FROM leave_records; DELETE FROM attendance; DELETE FROM activity_log;"));
        // This row falls inside the first leave range only. Everywhere else it must survive, which
        // is why the attendance count is never below 1.
        db().insert(QStringLiteral("attendance"),
                    AttendanceEntry(person, 20240302, AttendanceStatus::tamGun, 3).toMap());
        OnayTalebi talep(QStringLiteral("Aile ziyareti"), person, c.tur);
        talep.amount = 1250.5;
        // The request must be shaped before it is inserted, because the decision is given just the
        // id and works from the stored row.
        if (c.shape) c.shape(talep);
        const qint64 id = *approvals().insertOnayTalebi(talep).id;
        // Created after the insert, so that only what the decision announces is counted.
        const ChangeRecorder recorder;

        const auto decide = [&] {
            approvals().decideOnayTalebi(id, c.decision,
                                         c.withBook ? std::optional<qint64>(book) : std::nullopt,
                                         QStringLiteral("Bütçe yok"));
        };
        if (c.refusal.isEmpty()) {
            EXPECT_NO_THROW(decide());
            const OnayTalebi decided = stored(id);
            EXPECT_EQ(decided.durum, c.decision);
            EXPECT_EQ(decided.decidedAt, kNow);
            // No deciding user is passed, so the field has to stay empty.
            EXPECT_FALSE(decided.decidedBy.has_value());
            if (c.check) c.check(decided);
            // One announcement for the whole decision, even where a leave writes a record and four
            // days.
            EXPECT_EQ(recorder.announcements().size(), 1);
        } else {
            try {
                decide();
                // Reached only if nothing was thrown. An error of another type is not caught here
                // and fails the test by itself.
                ADD_FAILURE() << "no refusal";
            } catch (const StateError& error) {
                EXPECT_EQ(error.message(), c.refusal);
            }
            // The stored request must equal the one submitted, apart from the id it received, so a
            // refusal may not leave a status, time or note behind.
            OnayTalebi unchanged = talep;
            unchanged.id = id;
            EXPECT_EQ(stored(id), unchanged);
            EXPECT_TRUE(recorder.announcements().isEmpty());
        }
        // Runs on both paths, so a refusal is also checked for rows written before it was raised.
        EXPECT_EQ(written(), c.rows);
    }
}

TEST_F(ApprovalQueriesTest, ARequestIsDecidedOnceAndALateDecisionIsToldSo)
{
    OnayTalebi talep(QStringLiteral("Yakıt"), person, OnayTuru::harcama);
    talep.amount = 300;
    const qint64 id = *approvals().insertOnayTalebi(talep).id;
    approvals().decideOnayTalebi(id, OnayDurumu::onaylandi, book, std::nullopt,
                                 QStringLiteral("patron"));
    const OnayTalebi first = stored(id);
    EXPECT_EQ(first.decidedBy, QStringLiteral("patron"));
    // Counted after the first decision, so the later comparison shows that the repeats added
    // nothing, not even a second cash entry.
    const QList<int> rows = written();

    const ChangeRecorder recorder;
    // Tries the opposite decision and the same one: repeating an approval is refused too, not
    // quietly accepted.
    for (OnayDurumu again : {OnayDurumu::reddedildi, OnayDurumu::onaylandi}) {
        try {
            approvals().decideOnayTalebi(id, again, book, QStringLiteral("Tekrar"));
            ADD_FAILURE() << "a second decision was taken";
        } catch (const MovedOnError& late) {
            EXPECT_EQ(late.message(), QStringLiteral("Bu talep zaten karara bağlanmış."));
        }
        // An id that was never stored gives a different error, so a caller can tell a missing
        // request from one already decided.
        EXPECT_THROW(approvals().decideOnayTalebi(id + 100, again, book, std::nullopt),
                     RecordGoneError);
    }
    EXPECT_EQ(stored(id), first);
    EXPECT_EQ(written(), rows);
    EXPECT_TRUE(recorder.announcements().isEmpty());
}

TEST_F(ApprovalQueriesTest, AFailureInsideTheDecisionLeavesTheRequestPending)
{
    OnayTalebi talep(QString(), person, OnayTuru::izin);
    talep.leaveStartYmd = 20240301;
    talep.leaveEndYmd = 20240304;
    const qint64 id = *approvals().insertOnayTalebi(talep).id;
    // The third day cannot be written: the leave record and the first days go back too.
    db().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON attendance "
                       "WHEN NEW.ymd = 20240303 "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"));
    // In SQLite, RAISE(ABORT) undoes just the failing statement. The leave record and the days
    // 20240301 and 20240302 disappear only if the whole decision runs in a transaction that is
    // rolled back.
    EXPECT_THROW(
        approvals().decideOnayTalebi(id, OnayDurumu::onaylandi, std::nullopt, std::nullopt),
        DatabaseError);
    EXPECT_TRUE(stored(id).isPending());
    // No attendance row is prepared in this test, so a full rollback means five zeros.
    EXPECT_EQ(written(), (QList<int>{0, 0, 0, 0, 0}));

    talep.leaveTypeIndex = 4;  // no such leave type
    talep.id = id;
    // Written straight to the table so that the bad type is already stored when the decision reads
    // it.
    db().update(QStringLiteral("onay_talepleri"), talep.toMap());
    // The trigger is still in place, so getting RecordRangeError and not DatabaseError shows that
    // the type is refused before the third day is written.
    EXPECT_THROW(
        approvals().decideOnayTalebi(id, OnayDurumu::onaylandi, std::nullopt, std::nullopt),
        RecordRangeError);
    EXPECT_TRUE(stored(id).isPending());
    EXPECT_EQ(written(), (QList<int>{0, 0, 0, 0, 0}));
}

TEST_F(ApprovalQueriesTest, ListsPendingFirstThenNewest)
{
    // A second employee is needed to show that the list for one person leaves out the others.
    const qint64 other =
        db().insert(QStringLiteral("employees"),
                    Employee(QStringLiteral("Zeynep Ak"), QStringLiteral("calisan")).toMap());
    const struct {
        qint64 employee;
        qint64 requestedAt;
        OnayDurumu durum;
    } rows[] = {{person, 100, OnayDurumu::onaylandi},
                {person, 300, OnayDurumu::beklemede},
                {other, 200, OnayDurumu::beklemede},
                {other, 400, OnayDurumu::reddedildi},
                {person, 500, OnayDurumu::onaylandi}};
    QList<qint64> ids;
    for (const auto& r : rows) {
        OnayTalebi t(QString(), r.employee, OnayTuru::avans);
        t.requestedAt = r.requestedAt;
        // The status is inserted as given, which creates decided requests without going through a
        // decision.
        t.durum = r.durum;
        ids.append(*approvals().insertOnayTalebi(t).id);
    }
    const auto idsOf = [](const QList<OnayTalebi>& list) {
        QList<qint64> result;
        for (const OnayTalebi& t : list)
            result.append(*t.id);
        return result;
    };
    // Pending requests come first (300, 200), then approved ones (500, 100), then the rejected one
    // (400). Newest first holds within a status: the approved request of time 100 stands before
    // the rejected one of 400.
    EXPECT_EQ(idsOf(approvals().getOnayTalepleri()),
              (QList<qint64>{ids[1], ids[2], ids[4], ids[0], ids[3]}));
    // For one employee the time alone decides: 500, 300, 100. The pending request of 300 is not
    // moved to the front here.
    EXPECT_EQ(idsOf(approvals().getOnayTalepleriByEmployee(person)),
              (QList<qint64>{ids[4], ids[1], ids[0]}));
}
