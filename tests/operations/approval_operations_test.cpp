/*
 * Drives approval requests through filing, loading and deciding, both on the machine that holds
 * the data and as a client of the office. The tests put requests in place with stored or
 * ApprovalOperations::file, decide them, then read the rows back through db(). One process plays
 * both sides: after asClient the operations act for the logged-in account, while db() still shows
 * the office's rows. That makes the order of calls matter, since whatever runs before asClient
 * happens at the office.
 */
#include <gtest/gtest.h>

#include "data/task_result.h"
#include "models/app_user.h"
#include "models/attendance_status.h"
#include "models/cash_book.h"
#include "models/leave_record.h"
#include "operations/approval_operations.h"
#include "operations/client_offers.h"
#include "operations/operations_fixture.h"
#include "services/local_session_service.h"

namespace {

class ApprovalOperationsTest : public OperationsFixture {
protected:
    void SetUp() override
    {
        OperationsFixture::SetUp();
        worker = person(QStringLiteral("Ali Usta"), QStringLiteral("calisan"));
        merkez = db().cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
        banka = db().cash().insertCashBook(CashBook(QStringLiteral("Banka")));
    }
    void TearDown() override
    {
        // The session service is one instance for the whole process, so a profile set by one test
        // would still be current in the next.
        LocalSessionService::instance().clear();
        OperationsFixture::TearDown();
    }
    // Inserts directly through db(), past ApprovalOperations::file, so no viewer rules apply and
    // requestedAt is fixed. The request is filed for worker whatever the type, and callers rely on
    // the returned row having its id set.
    OnayTalebi stored(OnayTuru tur, double amount = 0)
    {
        OnayTalebi talep(QStringLiteral("Yakıt"), worker, tur);
        talep.amount = amount;
        talep.requestedAt = 1000;
        return db().approvals().insertOnayTalebi(talep);
    }
    // Searches the rows in the database instead of asking ApprovalOperations, so a test sees what
    // was really written even while it acts as a client. An unknown id gives nullopt; callers that
    // dereference the result at once must pass an id that exists.
    std::optional<OnayTalebi> byId(qint64 id)
    {
        for (const OnayTalebi& talep : db().approvals().getOnayTalepleri()) {
            if (talep.id == id) {
                return talep;
            }
        }
        return std::nullopt;
    }
    // Makes the office's account of `role` for `personId` and turns this process into its client.
    void asClient(const QString& username, const QString& role,
                  std::optional<qint64> personId = std::nullopt)
    {
        // Fatal gtest assertions need a function returning void, and they leave only this helper,
        // not the test that called it.
        ASSERT_TRUE(logInToOffice(username, role, personId));
        ASSERT_TRUE(ClientOffers::isClient());
    }

    qint64 worker = 0;
    qint64 merkez = 0;
    qint64 banka = 0;
};

// A worker's login files for the linked person; the owner's login then sees it among all.
TEST_F(ApprovalOperationsTest, ANonOwnerFilesForTheLinkedPersonAndTheOwnersClientSeesIt)
{
    asClient(QStringLiteral("ali"), QStringLiteral("personel"), worker);
    const ApprovalOperations::Viewer viewer = ApprovalOperations::viewer();
    EXPECT_FALSE(viewer.patron);
    EXPECT_FALSE(viewer.decides);
    // The person comes from the link made at login; asClient without a personId leaves the account
    // unlinked.
    EXPECT_EQ(viewer.employeeId, worker);

    OnayTalebi asked(QStringLiteral("Kira"), worker, OnayTuru::avans);
    asked.amount = 1500;
    asked.category = QStringLiteral("Saha");  // an advance takes no category
    const OnayTalebi filed = valueOf(ApprovalOperations::file(asked));
    ASSERT_TRUE(filed.id);
    const std::optional<OnayTalebi> row = byId(*filed.id);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->durum, OnayDurumu::beklemede);
    EXPECT_EQ(row->employeeId, worker);
    EXPECT_EQ(row->amount, 1500);
    EXPECT_TRUE(row->category.isEmpty());
    EXPECT_GT(row->requestedAt, 0);

    // The worker's view reads no books.
    const ApprovalOperations::Loaded mine = valueOf(ApprovalOperations::load());
    EXPECT_EQ(mine.requests.size(), 1);
    EXPECT_TRUE(mine.books.isEmpty());
    // On a client the refusal carries the code 403 in its text. The same refusal where the data
    // lives, checked in the last test, has none.
    EXPECT_EQ(failureOf(ApprovalOperations::decide(*filed.id, OnayDurumu::onaylandi, std::nullopt,
                                                   std::nullopt)),
              QStringLiteral("Bu bölüm sadece Patron içindir (403)"));

    stored(OnayTuru::harcama, 40);  // another person's request, filed at the office
    asClient(QStringLiteral("patron"), QStringLiteral("patron"));
    EXPECT_TRUE(ApprovalOperations::viewer().decides);
    const ApprovalOperations::Loaded all = valueOf(ApprovalOperations::load());
    ASSERT_EQ(all.requests.size(), 2);
    EXPECT_EQ(all.books.size(), 2);
    // Still pending: neither the worker's refused decision nor the owner's loading has touched the
    // row.
    EXPECT_EQ(byId(*filed.id)->durum, OnayDurumu::beklemede);
}

// The office's second book takes the approved expense; no second entry is written anywhere.
TEST_F(ApprovalOperationsTest, TheOwnersClientPaysAnExpenseFromTheChosenOfficeBook)
{
    const qint64 id = *stored(OnayTuru::harcama, 250).id;
    asClient(QStringLiteral("patron"), QStringLiteral("patron"));
    const ApprovalOperations::Loaded loaded = valueOf(ApprovalOperations::load());
    ASSERT_EQ(loaded.books.size(), 2);
    // Takes whichever book load lists second, because the test does not depend on how the books
    // are sorted. The check below accepts either of the two from SetUp.
    const qint64 second = loaded.books.value(1).id.value_or(0);
    ASSERT_TRUE(second == banka || second == merkez);

    valueOf(ApprovalOperations::decide(id, OnayDurumu::onaylandi, second, std::nullopt));
    // Counts the whole table, while the query below looks at the chosen book only. One entry in
    // total and one in that book leaves none for the other.
    EXPECT_EQ(count(QStringLiteral("cash_entries")), 1);
    const QList<CashEntry> entries = db().cash().getCashEntries(second);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].amount, 250);
    EXPECT_FALSE(entries[0].isIncome);
    const OnayTalebi decided = *byId(id);
    EXPECT_EQ(decided.durum, OnayDurumu::onaylandi);
    EXPECT_EQ(decided.bookId, second);
    // For a client the decision is signed with the username of the login.
    EXPECT_EQ(decided.decidedBy, QStringLiteral("patron"));
}

// Leave across the year end: one leave record and every day of it marked as leave.
TEST_F(ApprovalOperationsTest, ApprovedLeaveAcrossTheYearEndMarksEachDay)
{
    OnayTalebi leave(QString(), worker, OnayTuru::izin);
    leave.leaveTypeIndex = 0;
    // Days are integers of the form yyyymmdd, so they can't be counted by subtraction: 20270102 -
    // 20261230 is 8872, yet the leave covers four days. The range has to be walked by calendar.
    leave.leaveStartYmd = 20261230;
    leave.leaveEndYmd = 20270102;
    const OnayTalebi filed = valueOf(ApprovalOperations::file(leave));
    EXPECT_EQ(filed.amount, 0);

    asClient(QStringLiteral("patron"), QStringLiteral("patron"));
    valueOf(
        ApprovalOperations::decide(*filed.id, OnayDurumu::onaylandi, std::nullopt, std::nullopt));
    EXPECT_EQ(db().persons().getLeaveRecords(worker).size(), 1);
    QList<qint64> days;
    // Attendance is read a month at a time, so a leave over the year end needs December 2026 and
    // January 2027.
    for (const auto& [year, month] : {std::pair{2026, 12}, std::pair{2027, 1}}) {
        for (const AttendanceEntry& entry : db().persons().getAttendanceMonth(year, month)) {
            if (entry.employeeId == worker && entry.status == AttendanceStatus::izinli) {
                days.append(entry.ymd);
            }
        }
    }
    // The comparison is about which days are marked, not about the order the rows come back in.
    std::sort(days.begin(), days.end());
    EXPECT_EQ(days, (QList<qint64>{20261230, 20261231, 20270101, 20270102}));
    EXPECT_EQ(count(QStringLiteral("cash_entries")), 0);
}

// The owner deciding on the office machine and on a laptop: the later of two decisions is
// told, in the same words on both, that the request was decided already, and writes nothing.
TEST_F(ApprovalOperationsTest, ALateDecisionIsToldSoOnTheOfficeAndOnAClient)
{
    const QString decidedAlready = QStringLiteral("Bu talep zaten karara bağlanmış.");
    const qint64 first = *stored(OnayTuru::harcama, 250).id;
    // No login has happened yet, so this decision and the late one after it are both taken at the
    // office.
    valueOf(ApprovalOperations::decide(first, OnayDurumu::reddedildi, std::nullopt,
                                       QStringLiteral("Bütçe yok")));
    EXPECT_EQ(
        failureOf(ApprovalOperations::decide(first, OnayDurumu::onaylandi, merkez, std::nullopt)),
        decidedAlready);

    const qint64 second = *stored(OnayTuru::harcama, 90).id;
    asClient(QStringLiteral("patron"), QStringLiteral("patron"));
    // The office's own screen decides first.
    db().approvals().decideOnayTalebi(second, OnayDurumu::onaylandi, banka, std::nullopt);
    // Kept after the first decision and compared as a whole row below, so a late refusal that
    // altered the status, the note or the book would show.
    const OnayTalebi decided = *byId(second);
    EXPECT_EQ(failureOf(ApprovalOperations::decide(second, OnayDurumu::reddedildi, std::nullopt,
                                                   QStringLiteral("Geç kalan"))),
              decidedAlready);
    EXPECT_EQ(*byId(second), decided);
    // The first request was rejected and its late approval refused, which writes nothing; the
    // approval of 90 writes one entry, and its late rejection neither adds nor removes any.
    EXPECT_EQ(count(QStringLiteral("cash_entries")), 1);
}

// Where the data lives, a restricted profile decides nothing; an owner profile is named.
TEST_F(ApprovalOperationsTest, OnThisMachineOnlyTheOwnersViewDecidesAndIsNamed)
{
    const qint64 id = *stored(OnayTuru::avans, 100).id;
    LocalSessionService::instance().setCurrent(
        AppUser(QStringLiteral("sef1"), QString(), QStringLiteral("personel")));
    // The two flags are separate: a restricted profile on this machine still has patron set, and
    // only decides is withdrawn. With it go the books in load and the right to decide.
    EXPECT_TRUE(ApprovalOperations::viewer().patron);
    EXPECT_FALSE(ApprovalOperations::viewer().decides);
    EXPECT_TRUE(valueOf(ApprovalOperations::load()).books.isEmpty());
    EXPECT_EQ(failureOf(ApprovalOperations::decide(id, OnayDurumu::onaylandi, std::nullopt,
                                                   std::nullopt)),
              QStringLiteral("Bu bölüm sadece Patron içindir."));
    EXPECT_EQ(byId(id)->durum, OnayDurumu::beklemede);
    EXPECT_EQ(count(QStringLiteral("advances")), 0);

    LocalSessionService::instance().setCurrent(
        AppUser(QStringLiteral("ayse"), QString(), QStringLiteral("patron")));
    valueOf(ApprovalOperations::decide(id, OnayDurumu::reddedildi, std::nullopt,
                                       QStringLiteral("Bütçe yok")));
    const OnayTalebi decided = *byId(id);
    EXPECT_EQ(decided.durum, OnayDurumu::reddedildi);
    EXPECT_EQ(decided.redNotu, QStringLiteral("Bütçe yok"));
    // A local profile signs with the session's actorLabel, so the expected text is taken from
    // there and must be read before the session is cleared.
    EXPECT_EQ(decided.decidedBy, LocalSessionService::instance().actorLabel());

    // The owner's own view names nobody, as before.
    LocalSessionService::instance().clear();
    const qint64 other = *stored(OnayTuru::avans, 70).id;
    valueOf(ApprovalOperations::decide(other, OnayDurumu::onaylandi, std::nullopt, std::nullopt));
    EXPECT_EQ(byId(other)->decidedBy, std::nullopt);
    // The advance of 100 was rejected and leaves no row; only the approved 70 becomes one.
    EXPECT_EQ(count(QStringLiteral("advances")), 1);
}

}  // namespace
