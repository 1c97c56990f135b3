/*
 * Checks that quick sales and purchase invoices are stored and deleted together with the rows they
 * cause elsewhere. A sale brings its lines, a stock exit per line and one money row: a cash entry
 * when paid in cash, a customer debt when on credit. An invoice brings a supplier debt, and a line
 * that names a material sets its cost price. The tests create the book, person or material first,
 * act through trade(), and read the effects back through the other query groups, raw SQL and the
 * activity log. Triggers force failures midway to show that the work is done whole or not at all.
 */
#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "models/employee.h"
#include "models/project.h"
#include "support/fake_clock.h"
#include "support/db_probe.h"
#include "support/test_environment.h"
#include "utils/app_error.h"
#include "utils/refused_input.h"
#include "utils/friendly_error.h"

namespace {

// One entry of the activity log. The defaulted comparison lets a test check a whole list of
// entries at once.
struct LogLine {
    QString action;
    QString detail;
    bool operator==(const LogLine&) const = default;
};

// GoogleTest finds this by argument lookup, so it has to stay in the same namespace as LogLine;
// without it a failed comparison would show raw bytes.
void PrintTo(const LogLine& line, std::ostream* os)
{
    *os << line.action.toStdString() << " / " << line.detail.toStdString();
}

}  // namespace

// The tests compare the log with exact lists right after creating books and materials, so they
// also depend on those setup calls writing no log line.
class SalesTest : public TestEnvironment {
protected:
    DatabaseHelper& helper() { return DatabaseHelper::instance(); }
    SqliteDatabase& db() { return helper().database(); }

    // Inserts straight into the table. The invoice tests use the same helper for suppliers, so
    // booking a supplier debt does not depend on the role stored here.
    qint64 person(const QString& name)
    {
        return db().insert(QStringLiteral("employees"),
                           Employee(name, QStringLiteral("musteri")).toMap());
    }
    // Gives the material its opening stock as an entry move at time 1, long before the sale time
    // used in the first test, so that the sale's exit is listed ahead of it there.
    qint64 material(const QString& name, double onHand)
    {
        const qint64 id = *helper().stock().insertStokMalzeme(StokMalzeme(name)).id;
        helper().stock().insertStokHareket(StokHareket(id, 1, StokHareketTuru::giris, onHand, {}));
        return id;
    }
    // The text may be more than a table name: callers append a WHERE clause to it, so it has to
    // reach the query unquoted.
    int count(const QString& table) { return DbProbe::count(table); }
    // Callers take the entries as oldest first: last() is read as the newest one, and mid() as
    // what was added since an earlier count.
    QList<LogLine> log()
    {
        QList<LogLine> lines;
        for (const auto& [action, detail] : DbProbe::activityLines())
            lines.append({action, detail});
        return lines;
    }
    // Every row a sale may leave behind, for "nothing stored" checks.
    int saleRows()
    {
        // Opening stock carries no satisId, so the filter leaves it out. Cash entries and debts
        // are counted without a filter, so a test using this should not create others that it does
        // not mean to count.
        return count(QStringLiteral("satislar")) + count(QStringLiteral("satis_kalemleri")) +
               count(QStringLiteral("cash_entries")) + count(QStringLiteral("cari_hareketleri")) +
               count(QStringLiteral("stok_hareketleri WHERE satisId IS NOT NULL"));
    }
};

TEST_F(SalesTest, TwoLineCashSaleWritesEveryRowAndItsDeletionRestoresTheStock)
{
    FakeClock clock(1700000000000);
    const qint64 book = helper().cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
    const qint64 cable = material(QStringLiteral("Kablo"), 100);
    const qint64 socket = material(QStringLiteral("Priz"), 10);
    const QMap<qint64, double> before = helper().stock().stokBakiyeleri();

    // The payment kind is left at its default, which is cash, as the cash entry below shows.
    Satis sale;
    sale.cashBookId = book;
    // Earlier than the clock, so the checks can tell the time of the sale, which goes to the stock
    // exits and the cash entry, from the time of storing, which goes to createdAt.
    sale.ts = 1690000000000;
    // The sum of the lines: 2.5 × 1.0 + 1 × 5.0 = 7.5.
    sale.totalAmount = 7.5;
    // Moved on by 9 seconds after the setup, so createdAt must be taken when the sale is stored
    // and not earlier.
    clock.set(1700000009000);
    const Satis stored = helper().trade().insertSatis(
        sale, {SatisKalemi(cable, 2.5, 1.0), SatisKalemi(socket, 1, 5.0)});

    ASSERT_TRUE(stored.id.has_value());
    ASSERT_TRUE(stored.cashEntryId.has_value());
    EXPECT_FALSE(stored.cariHareketId.has_value());
    EXPECT_EQ(helper().trade().getSatislar(),
              QList<Satis>{stored});  // the row carries the links too

    // Read by plain SQL to see the stored columns themselves, createdAt included. Ordering by id
    // gives the order of insertion, which is what expectedLines follows.
    const QList<RecordMap> lines = db().rows(QStringLiteral(
        "SELECT satisId, malzemeId, miktar, birimFiyat, createdAt FROM satis_kalemleri "
        "ORDER BY id"));
    ASSERT_EQ(lines.size(), 2);
    const struct {
        qint64 malzemeId;
        double miktar;
        double birimFiyat;
    } expectedLines[] = {{cable, 2.5, 1.0}, {socket, 1, 5.0}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(lines[i].value(u"satisId").toLongLong(), *stored.id) << i;
        EXPECT_EQ(lines[i].value(u"malzemeId").toLongLong(), expectedLines[i].malzemeId) << i;
        EXPECT_EQ(lines[i].value(u"miktar").toDouble(), expectedLines[i].miktar) << i;
        EXPECT_EQ(lines[i].value(u"birimFiyat").toDouble(), expectedLines[i].birimFiyat) << i;
        EXPECT_EQ(lines[i].value(u"createdAt").toLongLong(), 1700000009000) << i;

        const QList<StokHareket> moves =
            helper().stock().getStokHareketleri(expectedLines[i].malzemeId);
        // The opening entry and the exit of the sale. Without this stop, first() on an empty list
        // would be undefined.
        ASSERT_EQ(moves.size(), 2) << i;
        const StokHareket& exit = moves.first();  // newest first: the sale's exit
        EXPECT_EQ(exit.tur, StokHareketTuru::cikis) << i;
        EXPECT_EQ(exit.ts, 1690000000000) << i;  // the sale's time
        EXPECT_EQ(exit.miktar, expectedLines[i].miktar) << i;
        EXPECT_EQ(exit.note, QStringLiteral("Hızlı Satış")) << i;
        EXPECT_EQ(exit.satisId, stored.id) << i;
        EXPECT_FALSE(exit.projectId.has_value()) << i;
        EXPECT_FALSE(exit.unitCost.has_value()) << i;
    }
    // 100 − 2.5 and 10 − 1. These values are exact in binary, so comparing doubles for equality is
    // sound here.
    EXPECT_EQ(helper().stock().stokBakiyeleri().value(cable), 97.5);
    EXPECT_EQ(helper().stock().stokBakiyeleri().value(socket), 9.0);

    const QList<CashEntry> entries = helper().cash().getCashEntries(book);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].id, stored.cashEntryId);
    EXPECT_EQ(entries[0].ts, 1690000000000);
    EXPECT_EQ(entries[0].amount, 7.5);
    EXPECT_TRUE(entries[0].isIncome);
    EXPECT_EQ(entries[0].note, QStringLiteral("Hızlı Satış"));
    EXPECT_EQ(entries[0].category, QStringLiteral("Satış"));
    EXPECT_EQ(entries[0].satisId, stored.id);
    EXPECT_EQ(count(QStringLiteral("cari_hareketleri")), 0);
    EXPECT_EQ(log(), (QList<LogLine>{{"Hızlı Satış tamamlandı", "7.50 ₺"}}));

    helper().trade().deleteSatis(*stored.id);
    // Compares the balances of both materials with the map taken before the sale, so the exits
    // must stop counting completely.
    EXPECT_EQ(helper().stock().stokBakiyeleri(), before);
    EXPECT_TRUE(helper().trade().getSatislar().isEmpty());
    EXPECT_TRUE(helper().cash().getCashEntries(book).isEmpty());
    EXPECT_EQ(count(QStringLiteral("satis_kalemleri")), 0);
    // The deletion is logged as the removal of the money row, with the name of the book and the
    // amount, and not as the removal of a sale.
    EXPECT_EQ(log().last(), (LogLine{"Kasa hareketi silindi", "Merkez · 7.50 ₺"}));
}

TEST_F(SalesTest, TwoLineSaleOnCreditBooksTheCustomerDebtAndItsDeletionRemovesIt)
{
    FakeClock clock(1700000000000);
    const qint64 customer = person(QStringLiteral("Ali Yılmaz"));
    const qint64 cable = material(QStringLiteral("Kablo"), 100);
    const qint64 socket = material(QStringLiteral("Priz"), 10);

    Satis sale;
    sale.odemeTuru = SatisOdemeTuru::veresiye;
    sale.customerId = customer;
    sale.ts = 1690000000000;
    // The sum of the lines: 10 × 100.05 + 5 × 50 = 1250.5.
    sale.totalAmount = 1250.5;
    sale.note = QStringLiteral("Ay sonu ödenecek");
    const Satis stored = helper().trade().insertSatis(
        sale, {SatisKalemi(cable, 10, 100.05), SatisKalemi(socket, 5, 50)});

    // On credit the links are the other way round: a debt is set and the cash entry stays empty.
    ASSERT_TRUE(stored.cariHareketId.has_value());
    EXPECT_FALSE(stored.cashEntryId.has_value());
    EXPECT_EQ(helper().trade().getSatislar(), QList<Satis>{stored});
    // Starts with a space because it is appended directly after WHERE or AND. Filtering by the
    // sale also keeps the opening stock out of the counts.
    const QString ofSale = QStringLiteral(" satisId = ") + QString::number(*stored.id);
    EXPECT_EQ(count(QStringLiteral("satis_kalemleri WHERE") + ofSale), 2);
    EXPECT_EQ(count(QStringLiteral("stok_hareketleri WHERE tur = 1 AND") + ofSale), 2);
    EXPECT_EQ(count(QStringLiteral("cash_entries")), 0);

    const QList<CariHareket> debts = helper().cari().getCariHareketler(customer);
    ASSERT_EQ(debts.size(), 1);
    const CariHareket& debt = debts[0];
    EXPECT_EQ(debt.id, stored.cariHareketId);
    EXPECT_EQ(debt.tur, CariHareketTuru::borc);
    EXPECT_EQ(debt.amount, 1250.5);
    EXPECT_EQ(debt.ts, 1690000000000);
    // The debt has both times: ts comes from the sale and createdAt from the clock.
    EXPECT_EQ(debt.createdAt, 1700000000000);
    EXPECT_EQ(debt.note, QStringLiteral("Ay sonu ödenecek"));
    EXPECT_EQ(debt.satisId, stored.id);
    // One set link is enough to fail this: of the links checked here, the debt may hold only
    // satisId, tested just above.
    EXPECT_FALSE(debt.dueDate || debt.documentId || debt.cashEntryId || debt.projectId ||
                 debt.faturaId || debt.servisTalebiId);
    // A debt raises the balance of the customer, so what is owed shows as a positive number.
    EXPECT_EQ(helper().cari().cariBalances().value(customer), 1250.5);
    EXPECT_EQ(log(), (QList<LogLine>{{"Hızlı Satış tamamlandı", "1250.50 ₺"}}));

    helper().trade().deleteSatis(*stored.id);
    EXPECT_TRUE(helper().cari().getCariHareketler(customer).isEmpty());
    EXPECT_EQ(helper().stock().stokBakiyeleri().value(cable), 100.0);
    EXPECT_EQ(helper().stock().stokBakiyeleri().value(socket), 10.0);
    EXPECT_EQ(saleRows(), 0);
    // For a credit sale the log names the customer, where a cash sale names the book.
    EXPECT_EQ(log().last(), (LogLine{"Cari hareket silindi", "Ali Yılmaz · 1250.50 ₺"}));
}

TEST_F(SalesTest, MoneyRowNotesByPaymentAndNote)
{
    const qint64 book = helper().cash().insertCashBook(CashBook(QStringLiteral("Kasa")));
    const qint64 customer = person(QStringLiteral("Müşteri"));
    // A note on the sale is taken over unchanged for both payment kinds. With an empty one the
    // text depends on the kind, and only the credit sale adds "(veresiye)".
    const struct {
        SatisOdemeTuru tur;
        const char* note;
        const char* expected;
    } cases[] = {
        {SatisOdemeTuru::nakit, "", "Hızlı Satış"},
        {SatisOdemeTuru::veresiye, "", "Hızlı Satış (veresiye)"},
        {SatisOdemeTuru::nakit, "Tezgah", "Tezgah"},
        {SatisOdemeTuru::veresiye, "Tezgah", "Tezgah"},
    };
    for (const auto& c : cases) {
        Satis sale;
        sale.odemeTuru = c.tur;
        sale.cashBookId = book;  // both set: only the payment kind decides
        sale.customerId = customer;
        sale.note = QString::fromUtf8(c.note);
        sale.totalAmount = 10;
        const Satis stored = helper().trade().insertSatis(sale, {});
        // Looks in the table that should hold the money row for this payment kind; the id of the
        // other kind is empty and must not be dereferenced.
        const QVariant note =
            c.tur == SatisOdemeTuru::nakit
                ? db().scalar(QStringLiteral("SELECT note FROM cash_entries WHERE id = ?"),
                              {*stored.cashEntryId})
                : db().scalar(QStringLiteral("SELECT note FROM cari_hareketleri WHERE id = ?"),
                              {*stored.cariHareketId});
        EXPECT_EQ(note.toString(), QString::fromUtf8(c.expected)) << c.expected;
        // Two truth values that differ mean that exactly one of the links is set.
        EXPECT_NE(stored.cashEntryId.has_value(), stored.cariHareketId.has_value()) << c.expected;
    }
}

TEST_F(SalesTest, SaleWithoutBookOrCustomerStoresNothingAndSaysWhy)
{
    const qint64 cable = material(QStringLiteral("Kablo"), 5);
    // Both cases set the field that the payment kind does not need and leave out the one it does,
    // so a check for either of the two would let them pass.
    const struct {
        SatisOdemeTuru tur;
        bool withBook;
        bool withCustomer;
        const char* message;
    } cases[] = {
        {SatisOdemeTuru::nakit, false, true, "Nakit satış için bir kasa seçilmeli."},
        {SatisOdemeTuru::veresiye, true, false, "Veresiye satış için bir müşteri seçilmeli."},
    };
    for (const auto& c : cases) {
        Satis sale;
        sale.odemeTuru = c.tur;
        // The 1 just marks the field as set. This test creates no book and no customer, and the
        // refusal is about the other field.
        if (c.withBook) sale.cashBookId = 1;
        if (c.withCustomer) sale.customerId = 1;
        sale.totalAmount = 10;
        try {
            helper().trade().insertSatis(sale, {SatisKalemi(cable, 1, 10)});
            ADD_FAILURE() << c.message;
        } catch (const StateError& error) {
            // The snack bar shows the sentence alone.
            EXPECT_EQ(friendlyError(error), QString::fromUtf8(c.message));
        }
        // Checked after each case, so rows left by the first refusal cannot be blamed on the
        // second.
        EXPECT_EQ(saleRows(), 0) << c.message;
        EXPECT_TRUE(log().isEmpty()) << c.message;
    }
    // The stock is still the opening 5: the line handed over with the refused sales left no exit.
    EXPECT_EQ(helper().stock().stokBakiyeleri().value(cable), 5.0);
}

TEST_F(SalesTest, SaleWithoutLinesStoresTheSaleAndItsPaymentOnly)
{
    const qint64 book = helper().cash().insertCashBook(CashBook(QStringLiteral("Kasa")));
    Satis sale;
    sale.cashBookId = book;
    // The amount is taken from the sale and not added up from its lines: there are none here, and
    // the book still receives 30.
    sale.totalAmount = 30;
    const Satis stored = helper().trade().insertSatis(sale, {});
    EXPECT_EQ(count(QStringLiteral("satislar")), 1);
    EXPECT_EQ(count(QStringLiteral("cash_entries")), 1);
    EXPECT_EQ(count(QStringLiteral("satis_kalemleri")), 0);
    EXPECT_EQ(count(QStringLiteral("stok_hareketleri")), 0);
    EXPECT_EQ(helper().cash().cashBookBalances().value(book), 30.0);
    EXPECT_TRUE(stored.cashEntryId.has_value());
}

TEST_F(SalesTest, SaleMayTakeTheStockBelowZero)
{
    const qint64 book = helper().cash().insertCashBook(CashBook(QStringLiteral("Kasa")));
    const qint64 cable = material(QStringLiteral("Kablo"), 1);
    Satis sale;
    sale.cashBookId = book;
    // Selling 3 with 1 on hand leaves 1 − 3 = −2: insertSatis does not refuse for lack of stock.
    // The total is left at its default, as just the quantity counts here.
    helper().trade().insertSatis(sale, {SatisKalemi(cable, 3, 1)});
    EXPECT_EQ(helper().stock().stokBakiyeleri().value(cable), -2.0);
}

TEST_F(SalesTest, FailedSaleStoresNothingAndLogsNothing)
{
    const qint64 book = helper().cash().insertCashBook(CashBook(QStringLiteral("Kasa")));
    const qint64 cable = material(QStringLiteral("Kablo"), 5);
    // Blocks the money row. RAISE(ABORT) undoes just that one statement, so the sale, its line and
    // its exit stay out only because insertSatis treats the whole as one transaction.
    db().executeScript(
        QStringLiteral("CREATE TRIGGER block_cash BEFORE INSERT ON cash_entries "
                       "BEGIN SELECT RAISE(ABORT, 'engellendi'); END;"));
    Satis sale;
    sale.cashBookId = book;
    sale.totalAmount = 10;
    EXPECT_THROW(helper().trade().insertSatis(sale, {SatisKalemi(cable, 1, 10)}), DatabaseError);
    EXPECT_EQ(saleRows(), 0);
    EXPECT_EQ(helper().stock().stokBakiyeleri().value(cable), 5.0);
    // The log entry belongs to the sale as well: a sale that fails must not be reported as
    // completed.
    EXPECT_TRUE(log().isEmpty());
}

TEST_F(SalesTest, FailedDeletionKeepsTheWholeSale)
{
    const qint64 book = helper().cash().insertCashBook(CashBook(QStringLiteral("Kasa")));
    const qint64 cable = material(QStringLiteral("Kablo"), 5);
    Satis sale;
    sale.cashBookId = book;
    sale.totalAmount = 10;
    const Satis stored = helper().trade().insertSatis(sale, {SatisKalemi(cable, 1, 10)});
    // Four rows: the sale, one line, one cash entry and one stock exit.
    const int rows = saleRows();
    const int logLines = log().size();
    // The last step fails: the money row and the exits deleted before it come back.
    db().executeScript(
        QStringLiteral("CREATE TRIGGER block_lines BEFORE DELETE ON satis_kalemleri "
                       "BEGIN SELECT RAISE(ABORT, 'engellendi'); END;"));
    EXPECT_THROW(helper().trade().deleteSatis(*stored.id), DatabaseError);
    EXPECT_EQ(saleRows(), rows);
    // Still 5 − 1 = 4, so the exit counts as before; with the book at 10 this shows that the
    // contents are back and not just the number of rows.
    EXPECT_EQ(helper().stock().stokBakiyeleri().value(cable), 4.0);
    EXPECT_EQ(helper().cash().cashBookBalances().value(book), 10.0);
    EXPECT_EQ(log().size(), logLines);
}

TEST_F(SalesTest, DeletingASaleWhoseIncomeIsHalfOfATransferTakesTheOtherHalfAlong)
{
    const qint64 book = helper().cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
    const qint64 other = helper().cash().insertCashBook(CashBook(QStringLiteral("Banka")));
    Satis sale;
    sale.cashBookId = book;
    sale.totalAmount = 20;
    const Satis stored = helper().trade().insertSatis(sale, {});
    // An older file may hold a sale income linked as a transfer half, its twin pointing back.
    CashEntry twin(other, 20, false, QStringLiteral("eş"));
    // The two halves are linked in two steps, because the twin needs the id of the sale's cash
    // entry, and that entry can point back only once the twin has an id.
    twin.linkedTransferId = stored.cashEntryId;
    const qint64 twinId = db().insert(QStringLiteral("cash_entries"), twin.toMap());
    db().execute(QStringLiteral("UPDATE cash_entries SET linkedTransferId = ? WHERE id = ?"),
                 {twinId, *stored.cashEntryId});
    // In the same book as the twin, to show that the deletion follows the link and does not clear
    // the book.
    const qint64 unrelated = helper().cash().insertCash(CashEntry(other, 5, true, QString()));

    helper().trade().deleteSatis(*stored.id);
    const QList<CashEntry> left = helper().cash().getCashEntries(other);
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.first().id, unrelated);
    EXPECT_TRUE(helper().cash().getCashEntries(book).isEmpty());
    // Although two cash rows go, the newest log line is about the sale's own entry, with its book
    // Merkez and not the Banka of the twin.
    EXPECT_EQ(log().last(), (LogLine{"Kasa hareketi silindi", "Merkez · 20.00 ₺"}));
}

TEST_F(SalesTest, DeletingAMissingSaleChangesNothing)
{
    const qint64 book = helper().cash().insertCashBook(CashBook(QStringLiteral("Kasa")));
    Satis sale;
    sale.cashBookId = book;
    sale.totalAmount = 10;
    const Satis stored = helper().trade().insertSatis(sale, {});
    const int rows = saleRows();
    // The test stores one sale, so an id 50 higher belongs to none. The call throws before it
    // changes anything.
    EXPECT_THROW(helper().trade().deleteSatis(*stored.id + 50), RecordGoneError);
    EXPECT_EQ(saleRows(), rows);
    // The one entry is from storing the sale; the failed deletion adds none.
    EXPECT_EQ(log().size(), 1);
}

TEST_F(SalesTest, PurchaseInvoiceBooksTheSupplierDebtAndLogsIt)
{
    FakeClock clock(1700000000000);
    const qint64 supplier = person(QStringLiteral("Yapı Market"));
    const qint64 site = *helper().projects().insertProject(Project(QStringLiteral("Okul"), {})).id;
    // The number of the invoice, if there is one, is appended to the note of the debt after a
    // colon. The log line is the same in both cases.
    const struct {
        const char* faturaNo;
        const char* debtNote;
        const char* logDetail;
    } cases[] = {
        {"", "Alış Faturası", "Yapı Market · 990.90 ₺"},
        {"A-17", "Alış Faturası: A-17", "Yapı Market · 990.90 ₺"},
    };
    for (const auto& c : cases) {
        // The invoice date, the due date and the clock all differ, so the checks below can tell
        // which of them ends up in which field of the debt.
        AlisFaturasi invoice(supplier, 990.9, 1600000000000);
        invoice.faturaNo = QString::fromUtf8(c.faturaNo);
        invoice.dueDate = 1710000000000;
        invoice.documentId = 5;
        invoice.projectId = site;
        const AlisFaturasi stored = helper().trade().insertAlisFaturasi(invoice);
        ASSERT_TRUE(stored.id && stored.cariHareketId) << c.debtNote;
        const auto debt = db().queryOne<CariHareket>(
            QStringLiteral("SELECT * FROM cari_hareketleri WHERE id = ?"), {*stored.cariHareketId});
        ASSERT_TRUE(debt.has_value());
        EXPECT_EQ(debt->note, QString::fromUtf8(c.debtNote));
        EXPECT_EQ(debt->employeeId, invoice.employeeId);
        EXPECT_EQ(debt->tur, CariHareketTuru::borc);
        EXPECT_EQ(debt->amount, 990.9);
        // The debt is dated by the clock, when the invoice is entered, and not by the invoice date
        // of 1600000000000.
        EXPECT_EQ(debt->ts, 1700000000000);
        EXPECT_EQ(debt->dueDate, 1710000000000);
        EXPECT_EQ(debt->documentId, 5);
        EXPECT_EQ(debt->projectId, site);
        // The link between the two runs one way: the invoice holds the id of its debt in
        // cariHareketId, while the debt has no faturaId.
        EXPECT_FALSE(debt->faturaId || debt->satisId || debt->cashEntryId);
        const QList<AlisFaturasi> all = helper().trade().getAlisFaturalari();
        // Looked up by contains because the second round finds the invoice of the first one there
        // as well.
        EXPECT_TRUE(all.contains(stored)) << c.debtNote;
        EXPECT_EQ(log().last(), (LogLine{"Cari borç eklendi", QString::fromUtf8(c.logDetail)}));
    }

    // No debt is booked for a supplier that is not there.
    const QString before = DbProbe::dump();
    // A missing record that the input refers to gives MissingRecordError; when the row to be
    // deleted is itself missing, the tests expect RecordGoneError.
    EXPECT_THROW(helper().trade().insertAlisFaturasi(AlisFaturasi(9999, 990.9, 1600000000000)),
                 MissingRecordError);
    EXPECT_EQ(DbProbe::dump(), before);
}

TEST_F(SalesTest, PurchaseInvoiceSavedWithItsLinesInOneStep)
{
    const qint64 supplier = person(QStringLiteral("Yapı Market"));
    StokMalzeme cement(QStringLiteral("Çimento"));
    // Differs from the 130 on the invoice line, so a changed cost price can be told from one left
    // alone.
    cement.costPrice = 100;
    const qint64 m = *helper().stock().insertStokMalzeme(cement).id;
    // The 0 holds the place of the invoice id, which does not exist until the invoice is stored;
    // the save puts in the real one, as reading the lines by that id shows further down.
    AlisFaturasiKalemi line(0, QStringLiteral("Çimento"), 10, 130);
    line.stokMalzemeId = m;
    // Names no material, so it is stored as a line but has no cost price to change. The total is
    // 10 × 130 + 1 × 50 = 1350.
    const AlisFaturasiKalemi freight(0, QStringLiteral("Nakliye"), 1, 50);
    AlisFaturasi invoice(supplier, 1350, 1600000000000);
    invoice.faturaNo = QStringLiteral("A-18");

    // A line that cannot be stored leaves nothing of the invoice: no debt, no line, no price.
    db().executeScript(
        QStringLiteral("CREATE TRIGGER block_line BEFORE INSERT ON alis_faturasi_kalemleri "
                       "WHEN NEW.description = 'Nakliye' BEGIN SELECT RAISE(ABORT, 'disk dolu'); "
                       "END;"));
    const int logLines = log().size();
    // The trigger blocks just the freight line, the second in the list, so the cement line, which
    // could be stored, must be undone too.
    EXPECT_THROW(helper().trade().saveAlisFaturasiWithKalemler(invoice, {line, freight}),
                 DatabaseError);
    EXPECT_EQ(count(QStringLiteral("alis_faturalari")), 0);
    EXPECT_EQ(count(QStringLiteral("alis_faturasi_kalemleri")), 0);
    EXPECT_EQ(count(QStringLiteral("cari_hareketleri")), 0);
    EXPECT_EQ(helper().stock().getStokMalzeme(m)->costPrice, 100.0);
    EXPECT_EQ(log().size(), logLines);

    // As does a line naming a material deleted since it was chosen.
    AlisFaturasiKalemi ghost = line;
    // The material is created and deleted again, so the line holds an id that was valid once, as
    // when a material disappears while a form is open.
    ghost.stokMalzemeId =
        *helper().stock().insertStokMalzeme(StokMalzeme(QStringLiteral("Kum"))).id;
    helper().stock().deleteStokMalzeme(*ghost.stokMalzemeId);
    const QString before = DbProbe::dump();
    EXPECT_THROW(helper().trade().saveAlisFaturasiWithKalemler(invoice, {ghost}),
                 MissingRecordError);
    EXPECT_EQ(DbProbe::dump(), before);

    // Without the trigger the same invoice and lines go through, so the trigger was the reason for
    // the first failure.
    db().executeScript(QStringLiteral("DROP TRIGGER block_line"));
    const AlisFaturasi stored =
        helper().trade().saveAlisFaturasiWithKalemler(invoice, {line, freight});
    ASSERT_TRUE(stored.id && stored.cariHareketId);
    EXPECT_EQ(helper().trade().getAlisFaturalari(), QList<AlisFaturasi>{stored});
    const QList<AlisFaturasiKalemi> lines = helper().trade().getAlisFaturasiKalemleri(*stored.id);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].description, QStringLiteral("Çimento"));
    EXPECT_EQ(lines[1].description, QStringLiteral("Nakliye"));
    // The price of the line, 130, replaces the old cost price of 100.
    EXPECT_EQ(helper().stock().getStokMalzeme(m)->costPrice, 130.0);
    // Booked once: the two failed attempts before left no debt that would add to it.
    EXPECT_EQ(helper().cari().cariBalances().value(supplier), 1350.0);
    // One entry for the whole save; the lines and the changed cost price are not logged.
    EXPECT_EQ(log().mid(logLines),
              (QList<LogLine>{{"Cari borç eklendi", "Yapı Market · 1350.00 ₺"}}));
}

TEST_F(SalesTest, DeletingAPurchaseInvoiceTakesItsDebtAndLinesAlong)
{
    const qint64 supplier = person(QStringLiteral("Yapı Market"));
    StokMalzeme cement(QStringLiteral("Çimento"));
    const qint64 m = *helper().stock().insertStokMalzeme(cement).id;
    const AlisFaturasi invoice =
        helper().trade().insertAlisFaturasi(AlisFaturasi(supplier, 500, 1));
    // A second invoice of the same supplier, to show that the deletion picks debt and lines by
    // invoice and not by supplier.
    const AlisFaturasi other = helper().trade().insertAlisFaturasi(AlisFaturasi(supplier, 70, 2));
    // The invoice is already stored, so its real id goes into the line. Adding a line this way
    // also sets the cost price of the material, here to 100.
    AlisFaturasiKalemi line(*invoice.id, QStringLiteral("Çimento"), 5, 100);
    line.stokMalzemeId = m;
    helper().trade().insertAlisFaturasiKalemi(line);
    helper().trade().insertAlisFaturasiKalemi(
        AlisFaturasiKalemi(*other.id, QStringLiteral("Kum"), 1, 70));

    helper().trade().deleteAlisFaturasi(*invoice.id);
    EXPECT_EQ(helper().trade().getAlisFaturalari(), QList<AlisFaturasi>{other});
    EXPECT_TRUE(helper().trade().getAlisFaturasiKalemleri(*invoice.id).isEmpty());
    EXPECT_EQ(helper().trade().getAlisFaturasiKalemleri(*other.id).size(), 1);
    // 500 + 70 were owed, and the deletion takes off just the 500 of its own invoice.
    EXPECT_EQ(helper().cari().cariBalances().value(supplier), 70.0);
    EXPECT_EQ(helper().stock().getStokMalzeme(m)->costPrice, 100.0);  // the cost price stays
    EXPECT_EQ(log().last(), (LogLine{"Cari hareket silindi", "Yapı Market · 500.00 ₺"}));

    // A second call finds nothing and logs nothing.
    const int logLines = log().size();
    EXPECT_THROW(helper().trade().deleteAlisFaturasi(*invoice.id), RecordGoneError);
    EXPECT_EQ(log().size(), logLines);
}

TEST_F(SalesTest, FailedPurchaseInvoiceDeletionKeepsTheDebt)
{
    const qint64 supplier = person(QStringLiteral("Yapı Market"));
    const AlisFaturasi invoice =
        helper().trade().insertAlisFaturasi(AlisFaturasi(supplier, 500, 1));
    // Fails at the invoice row itself, so a debt removed in the same call has to come back with
    // it: the supplier must still owe the full 500 below.
    db().executeScript(
        QStringLiteral("CREATE TRIGGER block_invoice BEFORE DELETE ON alis_faturalari "
                       "BEGIN SELECT RAISE(ABORT, 'engellendi'); END;"));
    const int logLines = log().size();
    EXPECT_THROW(helper().trade().deleteAlisFaturasi(*invoice.id), DatabaseError);
    EXPECT_EQ(helper().cari().cariBalances().value(supplier), 500.0);
    EXPECT_EQ(helper().trade().getAlisFaturalari().size(), 1);
    // The removal of the debt is not logged either, so the log matches what is stored.
    EXPECT_EQ(log().size(), logLines);
}
