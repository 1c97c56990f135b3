/*
 * Checks the scan that compares linked money records, and the fixes it offers: a cash entry with
 * its account movement, and a purchase invoice with the movement that holds its debt. The helpers
 * insert rows directly, so a test can leave amounts that disagree or links that point nowhere;
 * runAll() then reports issues, and applyFix() carries out the fix an issue brings. Several tests
 * scan once more after a fix and expect an empty list, which shows that the repair removes the
 * cause. The tolerance for amounts and their text form are tested at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "db/database_helper.h"
#include "engine/consistency_check_service.h"
#include "models/employee.h"
#include "support/db_probe.h"
#include "support/test_environment.h"

namespace {

// The linked records over a real file: rows written straight into the tables, as another
// screen (or an older version) may have left them.
class ConsistencyCheckTest : public TestEnvironment {
protected:
    // The book and the person must exist before the helpers run, since these fall back on their
    // ids. The base set-up comes first because it prepares the database used here.
    void SetUp() override
    {
        TestEnvironment::SetUp();
        book = db().cash().insertCashBook(CashBook(QStringLiteral("Merkez Kasa")));
        person =
            *db().persons()
                 .insertEmployee(Employee(QStringLiteral("Ayşe Demir"), QStringLiteral("musteri")))
                 .id;
    }

    static DatabaseHelper& db() { return DatabaseHelper::instance(); }
    static SqliteDatabase& sql() { return db().database(); }

    qint64 addEntry(double amount, qint64 ts, qint64 inBook = 0)
    {
        // Zero means the fixture's own book; another id is stored as given, even if no such book
        // exists.
        CashEntry entry(inBook ? inBook : book, amount, true, QStringLiteral("Tahsilat"));
        entry.ts = ts;
        return sql().insert(QStringLiteral("cash_entries"), entry.toMap());
    }
    qint64 addMovement(double amount, std::optional<qint64> cashEntryId, qint64 who = 0,
                       qint64 ts = 1000)
    {
        // Zero again means the fixture's person. The default time of 1000 differs from the 5000
        // that tests give their entries, so a fix that copies the time is visible.
        CariHareket movement(who ? who : person, CariHareketTuru::odeme, amount,
                             QStringLiteral("Kasa bağlantısı"));
        movement.ts = ts;
        movement.cashEntryId = cashEntryId;
        return sql().insert(QStringLiteral("cari_hareketleri"), movement.toMap());
    }
    qint64 addInvoice(const QString& number, double amount, std::optional<qint64> movementId,
                      qint64 date)
    {
        // The movement id is written unchecked, which lets tests link an invoice to a debt that
        // was never there.
        AlisFaturasi invoice(person, amount, date);
        invoice.faturaNo = number;
        invoice.cariHareketId = movementId;
        invoice.createdAt = date;
        return sql().insert(QStringLiteral("alis_faturalari"), invoice.toMap());
    }
    static CariHareket movement(qint64 id)
    {
        // Reads the row anew on each call, so it shows what a fix stored. The result is
        // dereferenced at once: call it only for a movement that still exists.
        return *sql().queryOne<CariHareket>(
            QStringLiteral("SELECT * FROM cari_hareketleri WHERE id = ?"), {id});
    }

    qint64 book = 0;
    qint64 person = 0;
};

// The three amounts differ on purpose. Records are compared only through a link, so unlinked ones
// raise nothing whatever they hold.
TEST_F(ConsistencyCheckTest, RecordsWithoutLinksAreConsistent)
{
    addEntry(500, 1000);
    addMovement(700, std::nullopt);
    addInvoice(QStringLiteral("A-1"), 900, std::nullopt, 2000);
    EXPECT_TRUE(ConsistencyCheckService::runAll().isEmpty());
}

TEST_F(ConsistencyCheckTest, ACashEntryEditedAloneIsACriticalMismatchWhoseFixTakesItsAmountAndTime)
{
    const qint64 entry = addEntry(1500, 5000);
    const qint64 moved = addMovement(1200, entry, 0, 1000);

    const QList<ConsistencyIssue> issues = ConsistencyCheckService::runAll();
    // Amount and time both differ, yet the pair makes a single issue.
    ASSERT_EQ(issues.size(), 1);
    EXPECT_EQ(issues[0].title, QStringLiteral("Kasa/Cari tutar uyuşmazlığı"));
    EXPECT_EQ(issues[0].detail,
              QStringLiteral("Ayşe Demir — Kasa: ₺1500.00, Cari: ₺1200.00. Kasa hareketi "
                             "düzenlenmiş ama bağlı cari kayıt eski tutarda kalmış."));
    EXPECT_EQ(issues[0].severity, ConsistencyIssueSeverity::critical);
    ASSERT_TRUE(issues[0].fix.has_value());

    // Written elsewhere after the scan: the fix must not take it back.
    sql().execute(QStringLiteral("UPDATE cari_hareketleri SET note = 'sonradan' WHERE id = ?"),
                  {moved});
    // The fix changes amount and time and leaves the other columns alone. Had it written back the
    // whole movement as scanned, the note added in between would be lost.
    EXPECT_TRUE(ConsistencyCheckService::applyFix(*issues[0].fix));
    const CariHareket fixed = movement(moved);
    EXPECT_EQ(fixed.amount, 1500);
    EXPECT_EQ(fixed.ts, 5000);
    EXPECT_EQ(fixed.note, QStringLiteral("sonradan"));
    EXPECT_EQ(fixed.cashEntryId, entry);
    EXPECT_TRUE(ConsistencyCheckService::runAll().isEmpty());
}

TEST_F(ConsistencyCheckTest, AMovementWhoseEntryWasDeletedIsAWarningWhoseFixDeletesAndLogsIt)
{
    const qint64 entry = addEntry(250, 5000);
    const qint64 moved = addMovement(250, entry);
    // Removes just the entry, so the movement keeps a link to a row that is gone. The amounts were
    // equal, which leaves the broken link as the sole reason for an issue.
    sql().deleteById(QStringLiteral("cash_entries"), entry);

    const QList<ConsistencyIssue> issues = ConsistencyCheckService::runAll();
    ASSERT_EQ(issues.size(), 1);
    EXPECT_EQ(issues[0].title, QStringLiteral("Yetim cari kayıt (Kasa)"));
    EXPECT_EQ(issues[0].detail, QStringLiteral("Ayşe Demir için bağlı Kasa hareketi silinmiş ama "
                                               "cari kayıt (₺250.00) hâlâ duruyor."));
    EXPECT_EQ(issues[0].severity, ConsistencyIssueSeverity::warning);
    ASSERT_TRUE(issues[0].fix.has_value());

    EXPECT_TRUE(ConsistencyCheckService::applyFix(*issues[0].fix));
    EXPECT_EQ(DbProbe::count(QStringLiteral("cari_hareketleri")), 0);
    // Deleting through the fix leaves a line in the activity log, and it must be the latest one.
    EXPECT_EQ(DbProbe::activityLines().last().first, QStringLiteral("Cari hareket silindi"));
    EXPECT_TRUE(ConsistencyCheckService::runAll().isEmpty());
    (void)moved;
}

TEST_F(ConsistencyCheckTest, AnEntryUnderARemovedBooksIdIsNoOrphanAndItsMovementIsNeverDeleted)
{
    // The book is gone, its entry is still in the cash table.
    const qint64 entry = addEntry(400, 5000, 999);
    const qint64 moved = addMovement(400, entry);
    EXPECT_TRUE(ConsistencyCheckService::runAll().isEmpty());

    // A delete fix made while the entry was missing finds it back and deletes nothing.
    ConsistencyFix stale;
    stale.kind = ConsistencyFix::Kind::deleteOrphan;
    stale.movementId = moved;
    stale.cashEntryId = entry;
    EXPECT_FALSE(ConsistencyCheckService::applyFix(stale));
    EXPECT_EQ(DbProbe::count(QStringLiteral("cari_hareketleri")), 1);
}

TEST_F(ConsistencyCheckTest, AMovementOfAPersonNoLongerThereIsNamedUnknown)
{
    const qint64 entry = addEntry(100, 5000);
    // No person has the id 4242. The amounts, 100 against 90, are what raises the issue; the
    // missing person only changes the name shown in its detail.
    addMovement(90, entry, 4242);
    const QList<ConsistencyIssue> issues = ConsistencyCheckService::runAll();
    ASSERT_EQ(issues.size(), 1);
    EXPECT_TRUE(issues[0].detail.startsWith(QStringLiteral("Bilinmeyen kişi — Kasa: ₺100.00")))
        << issues[0].detail.toStdString();
}

// The link 777 leads to no movement. The detail falls back on a general label where the invoice
// number would stand, and the issue carries no fix, so callers must test fix before they use it.
TEST_F(ConsistencyCheckTest, AnUnnumberedInvoiceWhoseDebtIsGoneIsLookedAtByHand)
{
    addInvoice(QString(), 300, 777, 2000);
    const QList<ConsistencyIssue> issues = ConsistencyCheckService::runAll();
    ASSERT_EQ(issues.size(), 1);
    EXPECT_EQ(issues[0].title, QStringLiteral("Yetim fatura referansı"));
    EXPECT_EQ(issues[0].detail,
              QStringLiteral("\"Alış Faturası\" (₺300.00) faturasının bağlı olduğu cari borç kaydı "
                             "bulunamadı — elle kontrol edilmeli."));
    EXPECT_EQ(issues[0].severity, ConsistencyIssueSeverity::warning);
    EXPECT_FALSE(issues[0].fix.has_value());
}

// The invoice is taken as right and its amount goes to the debt. Unlike the cash fix, the time
// stays at 1234 and does not become the invoice's 2000.
TEST_F(ConsistencyCheckTest, AnInvoiceAndItsDebtDisagreeingIsFixedByAmountAlone)
{
    const qint64 debt = addMovement(800, std::nullopt, 0, 1234);
    addInvoice(QStringLiteral("AF-7"), 850.5, debt, 2000);
    const QList<ConsistencyIssue> issues = ConsistencyCheckService::runAll();
    ASSERT_EQ(issues.size(), 1);
    EXPECT_EQ(issues[0].title, QStringLiteral("Alış Faturası/Cari tutar uyuşmazlığı"));
    EXPECT_EQ(issues[0].detail, QStringLiteral("\"AF-7\" — Fatura: ₺850.50, Cari: ₺800.00."));
    EXPECT_EQ(issues[0].severity, ConsistencyIssueSeverity::critical);
    ASSERT_TRUE(issues[0].fix.has_value());
    EXPECT_TRUE(ConsistencyCheckService::applyFix(*issues[0].fix));
    // An exact comparison works here because 850.5 has an exact binary form.
    EXPECT_EQ(movement(debt).amount, 850.5);
    EXPECT_EQ(movement(debt).ts, 1234);
    EXPECT_TRUE(ConsistencyCheckService::runAll().isEmpty());
}

// The rows are inserted in the opposite order to the one expected, oldest invoice first and cash
// pair last, so insertion order cannot pass by chance.
TEST_F(ConsistencyCheckTest, CashPairsComeFirstThenInvoicesLatestFirst)
{
    addInvoice(QStringLiteral("ESKI"), 10, 9001, 1000);
    addInvoice(QStringLiteral("YENI"), 20, 9002, 3000);
    const qint64 entry = addEntry(5, 1);
    addMovement(6, entry);
    const QList<ConsistencyIssue> issues = ConsistencyCheckService::runAll();
    ASSERT_EQ(issues.size(), 3);
    EXPECT_EQ(issues[0].title, QStringLiteral("Kasa/Cari tutar uyuşmazlığı"));
    EXPECT_TRUE(issues[1].detail.startsWith(QStringLiteral("\"YENI\"")));
    EXPECT_TRUE(issues[2].detail.startsWith(QStringLiteral("\"ESKI\"")));
}

// One linked pair and whether the scan should report it.
struct ToleranceCase {
    double cash;
    double movement;
    bool issue;
};

// Joins the database fixture with a parameter. SetUp runs for each case, so a scan sees one pair
// and its size is 0 or 1.
class ConsistencyToleranceTest : public ConsistencyCheckTest,
                                 public ::testing::WithParamInterface<ToleranceCase> {};

// The limit lies at 0.001: a gap of 0.0005 is let through and one of 0.0015 is reported, whichever
// side is larger. No case sits on 0.001 itself, where rounding in doubles could tip it either way.
TEST_P(ConsistencyToleranceTest, AmountsDisagreeOnlyBeyondATenthOfAKurus)
{
    const ToleranceCase& c = GetParam();
    const qint64 entry = addEntry(c.cash, 1);
    addMovement(c.movement, entry);
    EXPECT_EQ(ConsistencyCheckService::runAll().size(), c.issue ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, ConsistencyToleranceTest,
                         ::testing::Values(ToleranceCase{100.0005, 100.0, false},
                                           ToleranceCase{100.0015, 100.0, true},
                                           ToleranceCase{100.0, 100.0005, false},
                                           ToleranceCase{100.0, 100.0015, true},
                                           ToleranceCase{100.0, 100.0, false}));

// Covers the edges as well as plain amounts: 1234567.891 is cut to two decimals without
// separators, 1e21 turns to exponent form, and not-a-number gives "NaN".
TEST(ConsistencyAmountText, TwoDecimalsAPointAndNoGrouping)
{
    const struct {
        double amount;
        const char* text;
    } cases[] = {
        {1234.5, "1234.50"},
        {1500, "1500.00"},
        {1234567.891, "1234567.89"},
        {-42.1, "-42.10"},
        {0, "0.00"},
        {1e21, "1e+21"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ConsistencyCheckService::amountText(c.amount), QString::fromUtf8(c.text))
            << c.text;
    }
}

}  // namespace
