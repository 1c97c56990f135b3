/*
 * Sends writes to the office server over HTTP and checks that bad ones are refused with the right
 * status and message while the database stays exactly as it was. The fixture first stores a small
 * set of records through DatabaseHelper and keeps their ids in m_ids under placeholder names, and
 * send() puts those ids into a request's path and body before it goes out with a logged-in token.
 * One parameterized test runs the table of refusals, comparing a full dump taken before and after
 * each. The remaining tests follow accepted writes and deletions through to the stored rows, and
 * repeat some refusals through RemoteDataRepository. Results are read straight from the database,
 * so an answer that disagrees with what was stored is noticed.
 */
#include <QJsonObject>

#include <functional>

#include <gtest/gtest.h>

#include "data/remote_data_repository.h"
#include "data/task_result.h"

#include "db/database_helper.h"
#include "models/advance.h"
#include "models/employee.h"
#include "models/onay_talebi.h"
#include "models/satis_kalemi.h"
#include "models/servis_talebi.h"
#include "models/stok_malzeme.h"
#include "server/server_fixture.h"
#include "support/db_probe.h"

namespace {

// These texts are compared whole with the error in the server's answer, so a change of wording on
// the server has to be made here too.
const char* const kNoBook = "Kasa bulunamadı; silinmiş olabilir.";
const char* const kNoPerson = "Kişi bulunamadı; silinmiş olabilir.";
const char* const kBadAmount = "Geçersiz tutar";
const char* const kBadDay = "Geçersiz tarih";
const char* const kBookingLink =
    "Yeni kasa hareketi bir virmana, satışa ya da servis talebine bağlanamaz; bu bağlantıları "
    "program kendisi kurar.";
const char* const kBookPastMoney =
    "Bu kayıtla kasanın gelir ya da gider toplamı programın tutabileceği en büyük tutarı aşar.";
const char* const kAlreadyDecided = "Bu talep zaten karara bağlanmış.";
const char* const kUnknownRole = "Kişi türü çalışan, müşteri, tedarikçi ya da diğer olmalı.";

// A write the office refuses. The path and the body name the stored records as {book},
// {entry}, {person}, {request} and {talep}, {material}; {full} is a book whose incomes and
// expenses each add up to the most Money holds, {decided} a request rejected already;
// 987654321 names none.
struct RefusedWrite {
    // Becomes the case's name in the test output, so it has to be unique within the table and made
    // of letters, digits or underscores, as GoogleTest requires of parameter names.
    const char* name;
    const char* method;
    const char* path;
    // JSON kept as raw text, so a case can send a number exactly as written, even one that its
    // field could not hold. For example 42949693220105 is 10000 × 2^32 + 20260105: cut down to 32
    // bits it would pass for the valid day 20260105, which is why the table expects it to be
    // refused. DELETE cases leave the body empty.
    const char* body;
    // The table uses 404 for a record that does not exist, 400 for a value, day, role or link that
    // is not acceptable, and 409 for a request that was decided earlier.
    int status;
    const char* error;
};

// Serves both TEST_P and TEST_F. GetParam() may be called from the TEST_P body alone, because a
// TEST_F run has no parameter and GoogleTest aborts on the call.
class LinkedRecordsRoutesTest : public ServerFixture,
                                public ::testing::WithParamInterface<RefusedWrite> {
protected:
    // Seeds the records in the order of their dependence: the person and the book come first
    // because the entry and the requests carry their ids. These amounts and counts are relied on
    // further down, so adding an entry or a request here changes what other tests expect.
    void SetUp() override
    {
        ServerFixture::SetUp();
        DatabaseHelper& db = DatabaseHelper::instance();
        m_ids[QStringLiteral("{person}")] = addPerson(QStringLiteral("Ali Usta"));
        m_ids[QStringLiteral("{book}")] =
            db.cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
        // The book's one entry, an income of 100. It is the balance of 100 that the last test
        // reads back, and the first of the two entries counted after an approval.
        m_ids[QStringLiteral("{entry}")] = db.cash().insertCash(
            CashEntry(m_ids[QStringLiteral("{book}")], 100, true, QStringLiteral("Açılış")));
        OnayTalebi talep(QStringLiteral("Yakıt"), m_ids[QStringLiteral("{person}")],
                         OnayTuru::harcama);
        // The same object is inserted twice, giving two separate requests of 250. The second is
        // rejected just below, so exactly one stays pending.
        talep.amount = 250;
        m_ids[QStringLiteral("{request}")] = *db.approvals().insertOnayTalebi(talep).id;
        m_ids[QStringLiteral("{decided}")] = *db.approvals().insertOnayTalebi(talep).id;
        db.approvals().decideOnayTalebi(m_ids[QStringLiteral("{decided}")], OnayDurumu::reddedildi,
                                        std::nullopt, std::nullopt);
        const qint64 full = db.cash().insertCashBook(CashBook(QStringLiteral("Dolu")));
        m_ids[QStringLiteral("{full}")] = full;
        // One income and one expense, each at the limit. The book's balance is therefore zero, yet
        // another 0.01 on either side must be refused: the limit applies to each total, not to
        // their difference.
        for (const bool income : {true, false}) {
            db.cash().insertCash(CashEntry(full, kMostLira, income, QStringLiteral("Sınırda")));
        }
        StokMalzeme filter(QStringLiteral("Filtre"));
        // The price matters to the part line case: 10^12 pieces are below kMostLira as a bare
        // number, but at 120 each they come to 1.2 × 10^14, well past 10^13.
        filter.salePrice = 120;
        m_ids[QStringLiteral("{material}")] = *db.stock().insertStokMalzeme(filter).id;
        ServisTalebi servis(m_ids[QStringLiteral("{person}")]);
        servis.durum = ServisDurumu::atandi;
        m_ids[QStringLiteral("{talep}")] = *db.service().insertServisTalebi(servis).id;
        m_token = loginAs(QStringLiteral("patron"), QStringLiteral("patron"));
    }

    // Swaps each known placeholder for its id, so {"bookId": {book}} becomes {"bookId": 7} when
    // the book's id is 7. The braces belong to the key, which keeps the word book inside "bookId"
    // and the JSON's own braces untouched. A placeholder missing from m_ids is left in the text as
    // it is.
    QString filled(const char* text) const
    {
        QString result = QString::fromUtf8(text);
        for (auto it = m_ids.cbegin(); it != m_ids.cend(); ++it) {
            result.replace(it.key(), QString::number(it.value()));
        }
        return result;
    }

    // Fills the path and the body from m_ids at the moment of the call, so a test can add a
    // placeholder of its own and use it in the next request. The request carries the token
    // obtained in SetUp().
    ServerClient::Result send(const char* method, const char* path, const char* body)
    {
        return client().send(method, filled(path), filled(body).toUtf8(),
                             "Bearer " + m_token.toUtf8());
    }

    // Reads the row directly from the table, bypassing the server. A missing row comes back as a
    // default CashEntry, and entryExists() tells the two apart by whether the id is set.
    CashEntry storedEntry(qint64 id) const
    {
        return DatabaseHelper::instance()
            .database()
            .queryOne<CashEntry>(QStringLiteral("SELECT * FROM cash_entries WHERE id = ?"), {id})
            .value_or(CashEntry());
    }
    bool entryExists(qint64 id) const { return storedEntry(id).id.has_value(); }

    // 10^13 lira: Money's largest amount in whole kuruş.
    static constexpr double kMostLira = 1e13;

    // Keyed by the placeholder with its braces. Looking up a misspelled key with [] in a non-const
    // method adds it with the value 0 instead of failing, so a typing mistake shows up as a
    // request for record 0.
    QMap<QString, qint64> m_ids;
    QString m_token;
};

TEST_P(LinkedRecordsRoutesTest, TheRefusalNamesTheFaultAndTheFileStaysAsItWas)
{
    const RefusedWrite& c = GetParam();
    // Taken after SetUp() has stored its records and logged in, so a difference found later can
    // come only from the request under test. Comparing the whole dump also catches a row left
    // behind in a table the case does not mention.
    const QString before = DbProbe::dump();
    const ServerClient::Result result = send(c.method, c.path, c.body);
    EXPECT_EQ(result.status, c.status) << result.body.constData();
    EXPECT_EQ(result.error(), QString::fromUtf8(c.error));
    EXPECT_EQ(DbProbe::dump(), before);
}

// Each case spoils one thing in a write, so the expected message points at that fault. Amounts sit
// close to their limits: 10000000000000.01 is one kuruş above the most allowed, and 0.001 and
// 0.004 both round to no kuruş at all. Days are written as year, month and day in one number, so
// 20261399 has a thirteenth month and 20260230 is a day February lacks. The lambda at the end
// names the cases after their first field.
INSTANTIATE_TEST_SUITE_P(
    Server, LinkedRecordsRoutesTest,
    ::testing::Values(
        RefusedWrite{"entryIntoAMissingBook", "POST", "/cash/books/987654321/entries",
                     R"({"amount": 10, "isIncome": 1})", 404, kNoBook},
        RefusedWrite{"entryMovedIntoAMissingBook", "PUT", "/cash/entries/{entry}",
                     R"({"bookId": 987654321, "amount": 100, "isIncome": 1})", 404, kNoBook},
        RefusedWrite{"entryForAMissingProject", "POST", "/cash/books/{book}/entries",
                     R"({"amount": 10, "isIncome": 1, "projectId": 987654321})", 404,
                     "Proje bulunamadı; silinmiş olabilir."},
        RefusedWrite{"hugeIncome", "POST", "/cash/books/{book}/entries",
                     R"({"amount": 1e308, "isIncome": 1})", 400, kBadAmount},
        RefusedWrite{"incomePastWholeKurus", "POST", "/cash/books/{book}/entries",
                     R"({"amount": 10000000000000.01, "isIncome": 1})", 400, kBadAmount},
        RefusedWrite{"negativeIncome", "POST", "/cash/books/{book}/entries",
                     R"({"amount": -5, "isIncome": 1})", 400, kBadAmount},
        RefusedWrite{"hugeAmountOnAnEdit", "PUT", "/cash/entries/{entry}",
                     R"({"bookId": {book}, "amount": 1e300, "isIncome": 1})", 400, kBadAmount},
        RefusedWrite{"expenseApprovedIntoAMissingBook", "PUT", "/onay-talepleri/{request}",
                     R"({"durum": 1, "bookId": 987654321})", 404, kNoBook},
        RefusedWrite{"requestForAMissingPerson", "POST", "/onay-talepleri",
                     R"({"employeeId": 987654321, "tur": 0, "amount": 10})", 404, kNoPerson},
        RefusedWrite{"hugeRequest", "POST", "/onay-talepleri",
                     R"({"employeeId": {person}, "tur": 1, "amount": 1e308})", 400, kBadAmount},
        RefusedWrite{"attendanceOfAMissingPerson", "POST", "/puantaj/entries",
                     R"({"employeeId": 987654321, "ymd": 20260105, "status": 0})", 404, kNoPerson},
        RefusedWrite{"attendanceOnMonthThirteen", "POST", "/puantaj/entries",
                     R"({"employeeId": {person}, "ymd": 20261399, "status": 0})", 400, kBadDay},
        RefusedWrite{"attendanceOnAWrappedDay", "POST", "/puantaj/entries",
                     R"({"employeeId": {person}, "ymd": 42949693220105, "status": 0})", 400,
                     kBadDay},
        RefusedWrite{"overtimeOfMoreThanADay", "POST", "/puantaj/entries",
                     R"({"employeeId": {person}, "ymd": 20260105, "status": 0, "overtime": 25})",
                     400, "Fazla mesai bir günde 24 saati geçemez."},
        RefusedWrite{"advanceOfAMissingPerson", "POST", "/puantaj/advances",
                     R"({"employeeId": 987654321, "ymd": 20260105, "amount": 10})", 404, kNoPerson},
        RefusedWrite{"advanceOnNoDay", "POST", "/puantaj/advances",
                     R"({"employeeId": {person}, "ymd": 20260230, "amount": 10})", 400, kBadDay},
        RefusedWrite{"negativeAdvance", "POST", "/puantaj/advances",
                     R"({"employeeId": {person}, "ymd": 20260105, "amount": -10})", 400,
                     kBadAmount},
        RefusedWrite{"hugeWage", "POST", "/employees",
                     R"({"fullName": "Veli", "dailyWage": 1e308})", 400, kBadAmount},
        RefusedWrite{"taskForAMissingPerson", "POST", "/tasks",
                     R"({"title": "Ara", "assignedTo": 987654321})", 404, kNoPerson},
        RefusedWrite{"hugePartQuantity", "POST", "/servis-talepleri/{talep}/parca",
                     R"({"malzemeId": {material}, "miktar": 1e300})", 400, kBadAmount},
        RefusedWrite{"partLinePastWholeKurus", "POST", "/servis-talepleri/{talep}/parca",
                     R"({"malzemeId": {material}, "miktar": 1000000000000})", 400, kBadAmount},
        // Links that only the program's own transfers, sales and service bills make.
        RefusedWrite{"entryNamingATransferLeg", "POST", "/cash/books/{book}/entries",
                     R"({"amount": 1, "isIncome": 0, "ts": 5, "linkedTransferId": {entry}})", 400,
                     kBookingLink},
        RefusedWrite{"entryNamingASale", "POST", "/cash/books/{book}/entries",
                     R"({"amount": 1, "isIncome": 1, "satisId": 987654321})", 400, kBookingLink},
        RefusedWrite{"entryNamingAServiceRequest", "POST", "/cash/books/{book}/entries",
                     R"({"amount": 1, "isIncome": 1, "servisTalebiId": {talep}})", 400,
                     kBookingLink},
        // At least one kuruş where the screens ask for it.
        RefusedWrite{"incomeOfNothing", "POST", "/cash/books/{book}/entries",
                     R"({"amount": 0, "isIncome": 1})", 400, kBadAmount},
        RefusedWrite{"incomeBelowAKurus", "POST", "/cash/books/{book}/entries",
                     R"({"amount": 0.001, "isIncome": 1})", 400, kBadAmount},
        RefusedWrite{"entryChangedToNothing", "PUT", "/cash/entries/{entry}",
                     R"({"bookId": {book}, "amount": 0, "isIncome": 1})", 400, kBadAmount},
        RefusedWrite{"advanceOfNothing", "POST", "/puantaj/advances",
                     R"({"employeeId": {person}, "ymd": 20260105, "amount": 0})", 400, kBadAmount},
        RefusedWrite{"advanceRequestWithoutAnAmount", "POST", "/onay-talepleri",
                     R"({"employeeId": {person}, "tur": 0})", 400, kBadAmount},
        RefusedWrite{"expenseRequestBelowAKurus", "POST", "/onay-talepleri",
                     R"({"employeeId": {person}, "tur": 1, "amount": 0.004})", 400, kBadAmount},
        // A book's incomes, and its expenses, never add up past what Money holds.
        RefusedWrite{"incomePastTheBooksMost", "POST", "/cash/books/{full}/entries",
                     R"({"amount": 0.01, "isIncome": 1})", 400, kBookPastMoney},
        RefusedWrite{"expensePastTheBooksMost", "POST", "/cash/books/{full}/entries",
                     R"({"amount": 0.01, "isIncome": 0})", 400, kBookPastMoney},
        RefusedWrite{"entryMovedIntoAFullBook", "PUT", "/cash/entries/{entry}",
                     R"({"bookId": {full}, "amount": 100, "isIncome": 1})", 400, kBookPastMoney},
        RefusedWrite{"expenseApprovedFromAFullBook", "PUT", "/onay-talepleri/{request}",
                     R"({"durum": 1, "bookId": {full}})", 400, kBookPastMoney},
        // A late decision is told so.
        RefusedWrite{"approvalOfARejectedRequest", "PUT", "/onay-talepleri/{decided}",
                     R"({"durum": 1, "bookId": {book}})", 409, kAlreadyDecided},
        RefusedWrite{"secondRejection", "PUT", "/onay-talepleri/{decided}",
                     R"({"durum": 2, "redNotu": "Yine hayır"})", 409, kAlreadyDecided},
        // Clearing attendance names a person and a day as setting it does.
        RefusedWrite{"attendanceClearedOfAMissingPerson", "DELETE",
                     "/puantaj/entries/987654321/20261130", "", 404, kNoPerson},
        RefusedWrite{"attendanceClearedOnMonthThirteen", "DELETE",
                     "/puantaj/entries/{person}/20261399", "", 400, kBadDay},
        // A person has one of the four roles every list sorts persons into.
        RefusedWrite{"personOfAnUnknownRole", "POST", "/employees",
                     R"({"fullName": "Veli", "role": "usta"})", 400, kUnknownRole},
        RefusedWrite{"personChangedToAnUnknownRole", "PUT", "/employees/{person}",
                     R"({"fullName": "Ali Usta", "role": "patron"})", 400, kUnknownRole}),
    [](const auto& info) { return std::string(info.param.name); });

// Checks that a refused approval leaves the request open to a later one. If the decision were
// stored before the book was looked up, the request would be approved with no expense booked, and
// the second attempt here would get 409 instead of 200.
TEST_F(LinkedRecordsRoutesTest, AnExpenseDecidedIntoAMissingBookStaysUndecided)
{
    ASSERT_EQ(
        send("PUT", "/onay-talepleri/{request}", R"({"durum": 1, "bookId": 987654321})").status,
        404);
    const QList<OnayTalebi> requests = DatabaseHelper::instance().approvals().getOnayTalepleri();
    // SetUp() stored two requests, one pending and one rejected. The size is asserted because the
    // checks below index into the list, which would be out of range if it were empty.
    ASSERT_EQ(requests.size(), 2);  // pending first
    EXPECT_EQ(requests[0].id, m_ids[QStringLiteral("{request}")]);
    EXPECT_TRUE(requests[0].isPending());
    EXPECT_FALSE(requests[0].bookId.has_value());

    // Decided into the book that is there, it is approved and booked once.
    ASSERT_EQ(send("PUT", "/onay-talepleri/{request}", R"({"durum": 1, "bookId": {book}})").status,
              200);
    // The opening income from SetUp() plus the one expense that the approval booked. A third entry
    // would mean that the refused attempt had left something behind or that the expense was booked
    // twice.
    EXPECT_EQ(
        DatabaseHelper::instance().cash().getCashEntries(m_ids[QStringLiteral("{book}")]).size(),
        2);
}

// A link that only the program's own bookings make is never taken from a body, and a deletion
// follows only a link whose other end is really the other leg: a customer's income in another
// book, with its account movement, stays whatever names it.
TEST_F(LinkedRecordsRoutesTest, ADeletionTakesOnlyTheRealOtherLeg)
{
    DatabaseHelper& db = DatabaseHelper::instance();
    const qint64 book = m_ids[QStringLiteral("{book}")];
    const qint64 other = db.cash().insertCashBook(CashBook(QStringLiteral("Banka")));
    const qint64 customer =
        *db.persons()
             .insertEmployee(Employee(QStringLiteral("Müşteri"), QStringLiteral("musteri")))
             .id;
    // Stores the income together with a movement on the customer's account and returns the id of
    // the cash entry. It lives in the second book, so nothing done to the first book's entries has
    // a reason to touch it.
    const qint64 victim = db.cash().insertCashWithCariLink(
        CariHareketTuru::odeme, CashEntry(other, 500, true, QStringLiteral("Tahsilat")), customer);
    m_ids[QStringLiteral("{victim}")] = victim;
    // Looks up both the entry and its account movement again on each call, because a deletion that
    // removed just one of them would also be damage. It is called after each deletion that could
    // have followed a link to this entry.
    const auto victimStands = [&] {
        return entryExists(victim) && db.cari().getCariHareketByCashEntryId(victim).has_value();
    };

    // A change keeps the row's own links and takes the rest.
    ASSERT_EQ(send("PUT", "/cash/entries/{entry}",
                   R"({"bookId": {book}, "amount": 120, "isIncome": 1, "linkedTransferId": {victim},
                       "satisId": 987654321, "servisTalebiId": 987654321})")
                  .status,
              200);
    // The edit answered 200, so links in a changed entry's body are dropped, whereas the table
    // expects 400 when a new entry carries them. The amount shows that the rest of the body was
    // taken. With no link stored, the deletion that follows has nothing to lead it to the other
    // book.
    const CashEntry changed = storedEntry(m_ids[QStringLiteral("{entry}")]);
    EXPECT_EQ(changed.amount, 120);
    EXPECT_FALSE(changed.hasBookingLinks());
    ASSERT_EQ(send("DELETE", "/cash/entries/{entry}", "").status, 200);
    EXPECT_TRUE(victimStands());

    // An older file's one-way link: the entry it names does not point back, so it stays.
    CashEntry oneWay(book, 30, false, QStringLiteral("Eski"));
    oneWay.linkedTransferId = victim;
    // Written straight into the table, since the route for new entries refuses a body with
    // linkedTransferId and so could not produce this row.
    m_ids[QStringLiteral("{oneWay}")] =
        db.database().insert(QStringLiteral("cash_entries"), oneWay.toMap());
    ASSERT_EQ(send("DELETE", "/cash/entries/{oneWay}", "").status, 200);
    EXPECT_FALSE(entryExists(m_ids[QStringLiteral("{oneWay}")]));
    EXPECT_TRUE(victimStands());

    // The two halves of a real transfer go together.
    db.cash().insertVirman(book, QString(), other, 1000, 75);
    // Both earlier entries of this book have been deleted by now, so the last entry is the
    // transfer's own leg. It is copied before the deletion because the other leg's id is needed
    // afterwards.
    const CashEntry out = db.cash().getCashEntries(book).constLast();
    ASSERT_TRUE(out.linkedTransferId.has_value());
    m_ids[QStringLiteral("{out}")] = *out.id;
    ASSERT_EQ(send("DELETE", "/cash/entries/{out}", "").status, 200);
    // The request named one leg only; the other, in the second book, has to disappear with it.
    // Otherwise that book would keep money that never left the first.
    EXPECT_FALSE(entryExists(*out.linkedTransferId));
    EXPECT_TRUE(victimStands());

    // The office's deletion of a sale takes the income the sale booked, never one it was
    // made to name.
    Satis sale;
    sale.cashBookId = book;
    // Matches the single line below, 1 piece at 120, so the total and the lines agree.
    sale.totalAmount = 120;
    const SatisKalemi line(m_ids[QStringLiteral("{material}")], 1, 120);
    const Satis sold = db.trade().insertSatis(sale, {line});
    // Stops the test if the sale booked no income, because the id is dereferenced below to check
    // that the income went away with the sale.
    ASSERT_TRUE(sold.cashEntryId.has_value());
    db.trade().deleteSatis(*sold.id);
    EXPECT_FALSE(entryExists(*sold.cashEntryId));
    // The same sale again, but its cashEntryId is then overwritten in the table to name the
    // customer's income. Deleting it must not trust that column alone: the named entry does not
    // belong to this sale and has to stay, along with its account movement.
    const Satis forged = db.trade().insertSatis(sale, {line});
    db.database().updateColumns(QStringLiteral("satislar"), *forged.id,
                                QStringLiteral("cashEntryId = ?"), {victim});
    db.trade().deleteSatis(*forged.id);
    EXPECT_TRUE(victimStands());
}

// Filed approved by the owner, a request is still pending: only its decision books what it
// grants.
TEST_F(LinkedRecordsRoutesTest, ARequestIsFiledPendingWhateverTheBodySays)
{
    // Counted before filing so that the checks below measure the change and do not depend on how
    // many entries SetUp() stored.
    const int entries = DbProbe::count(QStringLiteral("cash_entries"));
    // The body claims an approval and fills in the fields that a decision would set, including a
    // book that does not exist. The expected answer is 200 and not 404, because none of these
    // fields is taken into account when a request is filed.
    const ServerClient::Result filed =
        send("POST", "/onay-talepleri",
             R"({"employeeId": {person}, "tur": 1, "amount": 40, "durum": 1, "bookId": 987654321,
                 "linkedRecordId": 987654321, "decidedAt": 5, "decidedBy": "patron",
                 "redNotu": "Tamam"})");
    ASSERT_EQ(filed.status, 200) << filed.body.constData();
    const qint64 id = filed.object().value(QStringLiteral("id")).toInteger();
    std::optional<OnayTalebi> stored;
    // Searched by id and not by position, as the list also holds the two requests from SetUp().
    for (const OnayTalebi& talep : DatabaseHelper::instance().approvals().getOnayTalepleri()) {
        if (talep.id == id) {
            stored = talep;
        }
    }
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->isPending());
    EXPECT_EQ(stored->employeeId, m_ids[QStringLiteral("{person}")]);
    // Checks each field the body tried to set, since a single leftover, such as a decision time on
    // a pending request, would contradict its state.
    EXPECT_FALSE(stored->decidedAt || stored->decidedBy || stored->redNotu || stored->bookId ||
                 stored->linkedRecordId);
    // The answer must show the pending state as well, so that the sender does not take the request
    // for approved.
    EXPECT_EQ(filed.object().value(QStringLiteral("durum")).toInt(), 0);
    EXPECT_EQ(DbProbe::count(QStringLiteral("cash_entries")), entries);

    // Its decision books the expense once.
    m_ids[QStringLiteral("{filed}")] = id;
    ASSERT_EQ(send("PUT", "/onay-talepleri/{filed}", R"({"durum": 1, "bookId": {book}})").status,
              200);
    EXPECT_EQ(DbProbe::count(QStringLiteral("cash_entries")), entries + 1);
}

// The program's own client sends the same writes and is refused the same way: its failure
// names the operation and the status (a late decision says what happened), and the office's
// file stays as it was.
TEST_F(LinkedRecordsRoutesTest, TheProgramsOwnClientIsRefusedAlike)
{
    // The program's client talks to the fixture's server over the loopback address, on whatever
    // port that server was given.
    auto office =
        std::make_shared<RemoteDataRepository>(QStringLiteral("http://127.0.0.1:%1").arg(port()));
    // The client signs in with an account of its own, which has to exist before login() is called.
    // The token from SetUp() belongs to the fixture and is not used here.
    addUser(QStringLiteral("ofis"), QStringLiteral("1234"), QStringLiteral("patron"));
    valueOf(office->login(QStringLiteral("ofis"), QStringLiteral("1234")));
    const auto id = [this](const char* key) { return m_ids[QString::fromLatin1(key)]; };
    const auto entry = [](qint64 book, double amount) {
        return CashEntry(book, amount, true, QStringLiteral("İstemci"));
    };
    struct Case {
        const char* name;
        // A function that starts the write, not a task already made: a QCoro task begins running
        // as soon as its coroutine is called, so building the tasks in the array would send the
        // requests before any dump was taken.
        std::function<QCoro::Task<>()> write;
        // The full text expected from the client, either the operation with the status in brackets
        // or, for the late decision, the server's own sentence.
        QString failure;
    };
    // The coroutines use their lambda's captures after being suspended, so the lambdas must
    // outlive the writes. Holding them in this array until the loop has finished ensures that; a
    // temporary lambda would leave the captures dangling.
    const Case cases[] = {
        {"an entry naming a transfer leg",
         [&]() -> QCoro::Task<> {
             CashEntry named = entry(id("{book}"), 1);
             named.linkedTransferId = id("{entry}");
             co_await office->insertCash(named);
         },
         QStringLiteral("Hareket eklenemedi (400)")},
        {"an entry below a kuruş",
         [&]() -> QCoro::Task<> { co_await office->insertCash(entry(id("{book}"), 0.001)); },
         QStringLiteral("Hareket eklenemedi (400)")},
        {"an entry past the book's most",
         [&]() -> QCoro::Task<> { co_await office->insertCash(entry(id("{full}"), 0.01)); },
         QStringLiteral("Hareket eklenemedi (400)")},
        {"an advance of nothing",
         [&]() -> QCoro::Task<> {
             co_await office->insertAdvance(Advance(id("{person}"), 20260105, 0));
         },
         QStringLiteral("Avans eklenemedi (400)")},
        {"attendance cleared for nobody",
         [&]() -> QCoro::Task<> { co_await office->clearAttendance(987654321, 20261130); },
         QStringLiteral("Puantaj silinemedi (404)")},
        {"attendance cleared on no day",
         [&]() -> QCoro::Task<> { co_await office->clearAttendance(id("{person}"), 20261399); },
         QStringLiteral("Puantaj silinemedi (400)")},
        {"a person of an unknown role",
         [&]() -> QCoro::Task<> {
             co_await office->insertEmployee(
                 Employee(QStringLiteral("Veli"), QStringLiteral("usta")));
         },
         QStringLiteral("Kişi eklenemedi (400)")},
        {"a late decision",
         [&]() -> QCoro::Task<> {
             // This request was rejected in SetUp(), so even an approval with an existing book
             // comes too late.
             co_await office->decideOnayTalebi(id("{decided}"), OnayDurumu::onaylandi, id("{book}"),
                                               std::nullopt);
         },
         QString::fromUtf8(kAlreadyDecided)},
    };
    for (const Case& c : cases) {
        // Taken anew for each case, so a write that slips through is reported under its own name
        // and does not make the later cases fail as well.
        const QString before = DbProbe::dump();
        EXPECT_EQ(failureOf(c.write()), c.failure) << c.name;
        EXPECT_EQ(DbProbe::dump(), before) << c.name;
    }
}

// Two incomes that would make the balance infinite never reach the book, so every client's
// balances still read.
TEST_F(LinkedRecordsRoutesTest, HugeIncomesLeaveTheBalancesReadable)
{
    // One amount of 1e308 still fits in a double, whose largest value is about 1.8e308, but two
    // add up to infinity, which JSON has no number for. Sending it twice covers the sum as well as
    // the single amount.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(send("POST", "/cash/books/{book}/entries", R"({"amount": 1e308, "isIncome": 1})")
                      .status,
                  400);
    }
    const ServerClient::Result balances = client().get(QStringLiteral("/cash/balances"), m_token);
    ASSERT_EQ(balances.status, 200);
    // The answer is an object keyed by the book's id written as text. The balance is the opening
    // income of 100 alone, so neither refused amount was counted.
    EXPECT_EQ(balances.object().value(QString::number(m_ids[QStringLiteral("{book}")])).toDouble(),
              100.0);
}

}  // namespace
