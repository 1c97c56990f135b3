/*
 * Checks the trade side: quotes and their conversion into projects, sales invoices and the debts
 * they book, purchase lines that set a material's cost price, and waybills. Many of these calls
 * write to more than one table, so the tests look at each table involved, after success and after
 * a forced failure, to show that the writes stand or fall together. Failures are forced with
 * triggers that abort one of the later writes. Rows that only serve as background, such as persons
 * and projects, are inserted directly, while the calls under test go through `helper().trade()`.
 * Several tests pass in an outdated copy of a record, because the stored row, not the caller's
 * copy, has to decide.
 */
#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "models/cari_hareket.h"
#include "models/employee.h"
#include "models/poz_kalemi.h"
#include "support/fake_clock.h"
#include "support/test_environment.h"
#include "utils/app_error.h"
#include "utils/refused_input.h"
#include "utils/money.h"

class TradeQueriesTest : public TestEnvironment {
protected:
    DatabaseHelper& helper() { return DatabaseHelper::instance(); }
    SqliteDatabase& db() { return helper().database(); }

    qint64 person(const QString& name, const QString& role = QStringLiteral("musteri"))
    {
        return db().insert(QStringLiteral("employees"), Employee(name, role).toMap());
    }
    // An empty `customerId` makes a project without a customer, for which an invoice books no
    // debt.
    qint64 project(std::optional<qint64> customerId)
    {
        return db().insert(QStringLiteral("projects"),
                           Project(QStringLiteral("Proje"), customerId).toMap());
    }
    // Sorted by id, so the last entry is the movement booked most recently.
    QList<CariHareket> movements()
    {
        return db().query<CariHareket>(
            QStringLiteral("SELECT * FROM cari_hareketleri ORDER BY id"));
    }
    // Purchase invoices 1 to `count`, for the lines that name them.
    void invoices(int count)
    {
        // The lines refer to invoices by the fixed numbers 1 and 2, so this has to run while the
        // table is still empty.
        const qint64 supplier = person(QStringLiteral("Tedarikçi"));
        for (int i = 0; i < count; ++i) {
            db().insert(QStringLiteral("alis_faturalari"), AlisFaturasi(supplier, 10, 1).toMap());
        }
    }
    // Uses the order the conversion must keep: `sira` first, then id for equal values.
    QList<PozKalemi> items(qint64 projectId)
    {
        return db().query<PozKalemi>(
            QStringLiteral("SELECT * FROM poz_kalemleri WHERE projectId = ? ORDER BY sira, id"),
            {projectId});
    }
};

TEST_F(TradeQueriesTest, QuoteLinesBecomeUnitPriceItemsInOrder)
{
    FakeClock clock(1700000000000);
    const qint64 customer = person(QStringLiteral("Ali Yılmaz"));
    Teklif quote = helper().trade().insertTeklif(Teklif(customer, 1150, 1690000000000));
    quote.status = TeklifDurumu::kabulEdildi;
    helper().trade().updateTeklif(quote);
    // Written out of order: the items follow `sira`, then the line id.
    helper().trade().insertTeklifKalemi(TeklifKalemi(*quote.id, 2, "Boya", "m²", 3, 150));
    // This line and the next share `sira` 1. "Sıva" is stored first, so it has the lower id and
    // comes before "Astar".
    helper().trade().insertTeklifKalemi(TeklifKalemi(*quote.id, 1, "Sıva", "m²", 10, 50));
    helper().trade().insertTeklifKalemi(TeklifKalemi(*quote.id, 1, "Astar", "kg", 4, 25));
    // A second quote with a line of its own: its line must not end up among the new project's
    // items.
    const Teklif other = helper().trade().insertTeklif(Teklif(customer, 1, 1690000000000));
    helper().trade().insertTeklifKalemi(TeklifKalemi(*other.id, 0, "Başka teklif", "", 1, 1));

    // The clock moves on so that the time of conversion can be told from the time the quote was
    // stored.
    clock.set(1700000005000);
    const Project p =
        helper().trade().convertTeklifToProject(QStringLiteral("Ali Yılmaz Projesi"), quote);
    ASSERT_TRUE(p.id.has_value());
    EXPECT_EQ(p.name, QStringLiteral("Ali Yılmaz Projesi"));
    EXPECT_EQ(p.customerId, customer);
    EXPECT_EQ(p.status, ProjectStatus::aktif);
    EXPECT_EQ(p.createdAt, 1700000005000);
    EXPECT_EQ(quote.projectId, p.id);  // the caller's record follows

    const auto stored =
        db().queryOne<Project>(QStringLiteral("SELECT * FROM projects WHERE id = ?"), {*p.id});
    // The returned project equals the stored row in full, including the id the table gave it.
    EXPECT_EQ(stored, p);
    const auto reread =
        db().queryOne<Teklif>(QStringLiteral("SELECT * FROM teklifler WHERE id = ?"), {*quote.id});
    ASSERT_TRUE(reread.has_value());
    EXPECT_EQ(reread->projectId, p.id);
    EXPECT_EQ(reread->status, TeklifDurumu::kabulEdildi);  // the status does not change

    // The `sira` values are carried over as they are, 1, 1 and 2, and are not renumbered.
    const struct {
        qint64 sira;
        const char* description;
        const char* unit;
        double quantity;
        double unitPrice;
    } expected[] = {
        {1, "Sıva", "m²", 10, 50}, {1, "Astar", "kg", 4, 25}, {2, "Boya", "m²", 3, 150}};
    const QList<PozKalemi> made = items(*p.id);
    ASSERT_EQ(made.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const auto& e = expected[i];
        EXPECT_EQ(made[i].sira, e.sira) << i;
        EXPECT_EQ(made[i].description, QString::fromUtf8(e.description)) << i;
        EXPECT_EQ(made[i].unit, QString::fromUtf8(e.unit)) << i;
        EXPECT_EQ(made[i].contractQuantity, e.quantity) << i;
        EXPECT_EQ(made[i].unitPrice, e.unitPrice) << i;
        EXPECT_EQ(made[i].kod, QString()) << i;
        EXPECT_EQ(made[i].createdAt, 1700000005000) << i;
    }
}

TEST_F(TradeQueriesTest, QuoteWithoutLinesMakesAProjectWithoutItems)
{
    // The quote has an amount of 500 but no lines. No item is made up to stand for the amount.
    Teklif quote = helper().trade().insertTeklif(Teklif(person(QStringLiteral("Ayşe")), 500, 1));
    const Project p =
        helper().trade().convertTeklifToProject(QStringLiteral("Ayşe Projesi"), quote);
    EXPECT_EQ(quote.projectId, p.id);
    EXPECT_TRUE(items(*p.id).isEmpty());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM poz_kalemleri")).toInt(), 0);
}

// The link is read and set in the conversion's transaction: a copy of the quote read before
// the first conversion makes no second project.
TEST_F(TradeQueriesTest, AQuoteBecomesOneProjectHoweverOftenItIsConverted)
{
    const Teklif stored =
        helper().trade().insertTeklif(Teklif(person(QStringLiteral("Can")), 300, 1));
    helper().trade().insertTeklifKalemi(TeklifKalemi(*stored.id, 0, "Kapı", "adet", 1, 300));
    // Both copies are taken before the conversion, so neither has a project link. Only `first` is
    // updated by the call below.
    Teklif first = stored;
    Teklif stale = stored;
    const Project made = helper().trade().convertTeklifToProject(QStringLiteral("Bir"), first);

    try {
        // `stale` itself shows no link, so the refusal can only come from reading the stored row.
        helper().trade().convertTeklifToProject(QStringLiteral("İki"), stale);
        ADD_FAILURE() << "the quote was converted twice";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Bu teklif zaten projeye dönüştürülmüş."));
    }
    // A refused conversion leaves the caller's record as it was. The counts below show that it
    // added neither a project nor a second item.
    EXPECT_FALSE(stale.projectId.has_value());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM projects")).toInt(), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM poz_kalemleri")).toInt(), 1);
    EXPECT_EQ(helper().trade().getTeklifler().first().projectId, made.id);
}

TEST_F(TradeQueriesTest, ConversionSetsOnlyTheLinkOfTheStoredQuote)
{
    Teklif older = helper().trade().insertTeklif(Teklif(person(QStringLiteral("Cem")), 300, 1));
    // From here `older` still holds the amount 300 and no note, while the row holds 450 and
    // "güncel".
    Teklif edited = older;
    edited.amount = 450;
    edited.note = QStringLiteral("güncel");
    helper().trade().updateTeklif(edited);

    // Writing all of `older` back along with the link would undo the edit, so only the link may be
    // written.
    const Project made = helper().trade().convertTeklifToProject(QStringLiteral("P"), older);

    const Teklif reread = helper().trade().getTeklifler().first();
    EXPECT_EQ(reread.amount, 450);
    EXPECT_EQ(reread.note, QStringLiteral("güncel"));
    EXPECT_EQ(reread.projectId, made.id);
    EXPECT_EQ(older, reread);  // the caller's record becomes the stored one

    // The quote's row is gone, so there is nothing to convert. The project made from it earlier
    // stays, which is why the count is still 1.
    helper().trade().deleteTeklif(*older.id);
    EXPECT_THROW(helper().trade().convertTeklifToProject(QStringLiteral("Q"), older), StateError);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM projects")).toInt(), 1);
}

// Files written before a project's deletion cleared the link keep a link to nothing.
TEST_F(TradeQueriesTest, ALinkToAProjectThatIsGoneCountsAsNone)
{
    Teklif quote = helper().trade().insertTeklif(Teklif(person(QStringLiteral("Efe")), 10, 1));
    // No project has the id 987. The link is set by direct SQL, since the conversion only links to
    // a project it has just made.
    db().execute(QStringLiteral("UPDATE teklifler SET projectId = 987 WHERE id = ?"), {*quote.id});
    const Project made = helper().trade().convertTeklifToProject(QStringLiteral("Yeni"), quote);
    EXPECT_EQ(helper().trade().getTeklifler().first().projectId, made.id);
}

// An amount handed in and the amount expected in the row after rounding to two decimals.
struct KurusAmountCase {
    double given;
    double stored;
};

// Whoever computes a quote's amount, the row holds whole kuruş.
TEST_F(TradeQueriesTest, QuoteAmountsAreStoredInWholeKurus)
{
    const qint64 customer = person(QStringLiteral("Gök"));
    // Halves are rounded away from zero, so -1.005 becomes -1.01. As a binary fraction 2.675 is
    // slightly below its written value, yet it has to become 2.68: the rounding must follow the
    // decimal reading, and plain multiplying and cutting off would not do.
    const KurusAmountCase cases[] = {
        {15.255, 15.26}, {0.1 + 0.2, 0.3}, {1234.5, 1234.5}, {2.675, 2.68}, {-1.005, -1.01}};
    for (const KurusAmountCase& c : cases) {
        Teklif quote = helper().trade().insertTeklif(Teklif(customer, c.given, 1));
        // The record returned by the insert already has the rounded amount, so the caller and the
        // row agree.
        EXPECT_EQ(quote.amount, c.stored) << c.given;
        // Reads the column itself instead of loading a quote, so rounding done while loading could
        // not hide an unrounded row.
        const auto read = [&] {
            return db()
                .scalar(QStringLiteral("SELECT amount FROM teklifler WHERE id = ?"), {*quote.id})
                .toDouble();
        };
        EXPECT_EQ(read(), c.stored) << c.given;
        quote.amount = c.given * 2;
        helper().trade().updateTeklif(quote);
        // The update has to round as the insert does. The expected value is worked out with the
        // same `Money` functions: 15.255 doubled is 30.51.
        EXPECT_EQ(read(), Money::lira(Money::kurus(c.given * 2))) << c.given;
    }
}

TEST_F(TradeQueriesTest, UnsavedQuoteIsNotConverted)
{
    // The quote was never stored and has no id, so it is refused before a project is made.
    Teklif quote(person(QStringLiteral("Deniz")), 10, 1);
    EXPECT_THROW(helper().trade().convertTeklifToProject(QStringLiteral("X"), quote), StateError);
    EXPECT_FALSE(quote.projectId.has_value());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM projects")).toInt(), 0);
}

TEST_F(TradeQueriesTest, FailedConversionStoresNothingAndLeavesTheQuote)
{
    Teklif quote = helper().trade().insertTeklif(Teklif(person(QStringLiteral("Ece")), 10, 1));
    // The quote needs a line, because the trigger below only runs when an item is inserted.
    helper().trade().insertTeklifKalemi(TeklifKalemi(*quote.id, 0, "Kalem", "", 1, 10));
    db().executeScript(
        QStringLiteral("CREATE TRIGGER block_items BEFORE INSERT ON poz_kalemleri "
                       "BEGIN SELECT RAISE(ABORT, 'engellendi'); END;"));
    EXPECT_THROW(helper().trade().convertTeklifToProject(QStringLiteral("X"), quote),
                 DatabaseError);
    // The link is set on the caller's record only once the conversion has succeeded. The row keeps
    // no link either.
    EXPECT_FALSE(quote.projectId.has_value());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM projects")).toInt(), 0);
    EXPECT_FALSE(helper().trade().getTeklifler().first().projectId.has_value());
}

TEST_F(TradeQueriesTest, QuotesListPendingFirstNewestFirstAndDeleteTakesTheLines)
{
    const qint64 c = person(QStringLiteral("Fatma"));
    const auto add = [&](TeklifDurumu status, qint64 date) {
        Teklif t(c, 1, date);
        t.status = status;
        return *helper().trade().insertTeklif(t).id;
    };
    // The rejected quote has the newest date, 50, and still comes last. Status decides first:
    // pending, accepted, rejected. The date only orders quotes of equal status, here 20 before 10.
    const qint64 rejected = add(TeklifDurumu::reddedildi, 50);
    const qint64 oldPending = add(TeklifDurumu::beklemede, 10);
    const qint64 accepted = add(TeklifDurumu::kabulEdildi, 5);
    const qint64 newPending = add(TeklifDurumu::beklemede, 20);
    QList<qint64> order;
    for (const Teklif& t : helper().trade().getTeklifler()) {
        order << *t.id;
    }
    EXPECT_EQ(order, (QList<qint64>{newPending, oldPending, accepted, rejected}));

    helper().trade().insertTeklifKalemi(TeklifKalemi(accepted, 0, "a", "", 1, 1));
    const TeklifKalemi kept =
        helper().trade().insertTeklifKalemi(TeklifKalemi(rejected, 0, "b", "", 1, 1));
    // Index 2 is the accepted quote, by the order just checked. It has one line, so the project
    // gets one item.
    Teklif toConvert = helper().trade().getTeklifler()[2];
    const Project p = helper().trade().convertTeklifToProject(QStringLiteral("P"), toConvert);
    helper().trade().deleteTeklif(accepted);
    EXPECT_TRUE(helper().trade().getTeklifKalemleri(accepted).isEmpty());
    EXPECT_EQ(helper().trade().getTeklifKalemleri(rejected), QList<TeklifKalemi>{kept});
    // Four quotes less the deleted one leave three. The rejected quote's line is untouched.
    EXPECT_EQ(helper().trade().getTeklifler().size(), 3);
    EXPECT_EQ(items(*p.id).size(), 1);  // the project made from it stays
}

TEST_F(TradeQueriesTest, InvoiceDebtNoteAndCustomer)
{
    FakeClock clock(1700000000000);
    const qint64 customer = person(QStringLiteral("Gül"));
    const qint64 withCustomer = project(customer);
    const qint64 withoutCustomer = project(std::nullopt);
    // An empty note gives the bare word "Fatura", and any other note follows it after a colon. An
    // empty `debtNote` means that no debt is expected, because the project has no customer to owe
    // it.
    const struct {
        qint64 projectId;
        const char* note;
        std::optional<const char*> debtNote;
    } cases[] = {
        {withCustomer, "", "Fatura"},
        {withCustomer, "1. hakediş", "Fatura: 1. hakediş"},
        {withoutCustomer, "", std::nullopt},
    };
    for (const auto& c : cases) {
        const int before = movements().size();
        Fatura f(c.projectId, 1200.5, 1600000000000);
        f.note = QString::fromUtf8(c.note);
        // The document number is set to check that it is carried over to the debt.
        f.documentId = 77;
        const Fatura stored = helper().trade().insertFatura(f);
        ASSERT_TRUE(stored.id.has_value()) << c.note;
        const QList<CariHareket> after = movements();
        // The invoice itself is still stored in this case, as the count for the project without a
        // customer shows after the loop.
        if (!c.debtNote) {
            EXPECT_EQ(after.size(), before) << c.projectId;
            continue;
        }
        ASSERT_EQ(after.size(), before + 1) << c.note;
        const CariHareket& debt = after.last();
        EXPECT_EQ(debt.note, QString::fromUtf8(*c.debtNote));
        EXPECT_EQ(debt.employeeId, customer);
        EXPECT_EQ(debt.tur, CariHareketTuru::borc);
        EXPECT_EQ(debt.amount, 1200.5);
        EXPECT_EQ(debt.ts, 1700000000000);  // the time of saving, not the invoice date
        EXPECT_EQ(debt.projectId, withCustomer);
        EXPECT_EQ(debt.faturaId, stored.id);
        EXPECT_EQ(debt.documentId, 77);
        // The debt gets no due date of its own from the invoice.
        EXPECT_FALSE(debt.dueDate.has_value());
    }
    EXPECT_EQ(helper().trade().getFaturalarByProject(withCustomer).size(), 2);
    EXPECT_EQ(helper().trade().getFaturalarByProject(withoutCustomer).size(), 1);
    // A missing project books neither the invoice nor a debt.
    const int before = movements().size();
    // The project is looked up to find its customer, so a missing one has to stop the call before
    // anything is kept.
    EXPECT_THROW(helper().trade().insertFatura(Fatura(9999, 1200.5, 1600000000000)),
                 MissingRecordError);
    EXPECT_EQ(movements().size(), before);
    EXPECT_TRUE(helper().trade().getFaturalarByProject(9999).isEmpty());
}

TEST_F(TradeQueriesTest, DeletingAnInvoiceRemovesItsDebtAndUnlinksCollections)
{
    const qint64 customer = person(QStringLiteral("Hakan"));
    const qint64 p = project(customer);
    // Storing the invoice also books a debt of 1000, so together with the payment below two
    // movements point at it.
    const Fatura f = helper().trade().insertFatura(Fatura(p, 1000, 1));
    CariHareket collection(customer, CariHareketTuru::odeme, 400, QStringLiteral("Tahsilat"));
    collection.faturaId = f.id;
    const qint64 collectionId = db().insert(QStringLiteral("cari_hareketleri"), collection.toMap());
    // The debt exists only because of the invoice and goes with it. The payment of 400 was really
    // received, so it stays and only loses its link.
    helper().trade().deleteFatura(*f.id);
    EXPECT_TRUE(helper().trade().getFaturalarByProject(p).isEmpty());
    const QList<CariHareket> left = movements();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].id, collectionId);
    EXPECT_FALSE(left[0].faturaId.has_value());
}

TEST_F(TradeQueriesTest, PurchaseLineCostSyncFollowsTheLastWrittenLine)
{
    // The cost price starts at 100 and is then followed through each write below: 130, 120 and
    // 135.
    StokMalzeme cement(QStringLiteral("Çimento"));
    cement.costPrice = 100;
    const qint64 m = *helper().stock().insertStokMalzeme(cement).id;
    const qint64 other = *helper().stock().insertStokMalzeme(StokMalzeme(QStringLiteral("Kum"))).id;
    invoices(2);

    AlisFaturasiKalemi later(1, QStringLiteral("Çimento"), 10, 130);
    later.stokMalzemeId = m;
    AlisFaturasiKalemi earlier(2, QStringLiteral("Çimento"), 5, 120);
    earlier.stokMalzemeId = m;
    AlisFaturasiKalemi storedLater = helper().trade().insertAlisFaturasiKalemi(later);
    EXPECT_EQ(helper().stock().getStokMalzeme(m)->costPrice, 130.0);
    helper().trade().insertAlisFaturasiKalemi(earlier);  // older invoice, written last: it wins
    EXPECT_EQ(helper().stock().getStokMalzeme(m)->costPrice, 120.0);

    // Changing a line counts as writing it, so the first line sets the price again although
    // another was stored after it.
    storedLater.birimFiyat = 135;
    EXPECT_EQ(helper().trade().updateAlisFaturasiKalemi(storedLater), 1);
    EXPECT_EQ(helper().stock().getStokMalzeme(m)->costPrice, 135.0);
    EXPECT_EQ(helper().trade().getAlisFaturasiKalemleri(1), QList<AlisFaturasiKalemi>{storedLater});

    // A line without a material leaves every material alone; one naming a missing one is
    // refused.
    helper().trade().insertAlisFaturasiKalemi(
        AlisFaturasiKalemi(1, QStringLiteral("Nakliye"), 1, 999));
    // The line names material 4242, which does not exist. It is refused as a whole, so it is not
    // stored without its material either.
    AlisFaturasiKalemi ghost(1, QStringLiteral("Yok"), 1, 5);
    ghost.stokMalzemeId = 4242;
    EXPECT_THROW(helper().trade().insertAlisFaturasiKalemi(ghost), MissingRecordError);
    EXPECT_EQ(helper().stock().getStokMalzeme(m)->costPrice, 135.0);
    // The other material was named by no line and keeps its cost price of zero.
    EXPECT_EQ(helper().stock().getStokMalzeme(other)->costPrice, 0.0);

    // Deleting a line keeps the cost price it set.
    helper().trade().deleteAlisFaturasiKalemi(*storedLater.id);
    // Invoice 1 had two lines, cement and "Nakliye", as the refused one was not stored. One is
    // left after the deletion.
    EXPECT_EQ(helper().trade().getAlisFaturasiKalemleri(1).size(), 1);
    EXPECT_EQ(helper().stock().getStokMalzeme(m)->costPrice, 135.0);
}

TEST_F(TradeQueriesTest, AZeroPricedLineLeavesTheCostPriceAsItWas)
{
    StokMalzeme cement(QStringLiteral("Çimento"));
    cement.costPrice = 100;
    const qint64 m = *helper().stock().insertStokMalzeme(cement).id;
    invoices(1);
    // Goods received for free say nothing about what the material costs, so a price of 0 must not
    // replace the 100.
    AlisFaturasiKalemi free(1, QStringLiteral("Çimento"), 3, 0);
    free.stokMalzemeId = m;
    AlisFaturasiKalemi stored = helper().trade().insertAlisFaturasiKalemi(free);
    EXPECT_EQ(helper().stock().getStokMalzeme(m)->costPrice, 100.0);
    stored.birimFiyat = 90;
    helper().trade().updateAlisFaturasiKalemi(stored);
    EXPECT_EQ(helper().stock().getStokMalzeme(m)->costPrice, 90.0);
    // Setting the line back to 0 keeps the last real price, 90. It does not bring back the 100
    // from before.
    stored.birimFiyat = 0;
    helper().trade().updateAlisFaturasiKalemi(stored);
    EXPECT_EQ(helper().stock().getStokMalzeme(m)->costPrice, 90.0);
    EXPECT_EQ(helper().trade().getAlisFaturasiKalemleri(1).value(0).birimFiyat, 0.0);
}

TEST_F(TradeQueriesTest, FailedCostSyncKeepsNeitherTheLineNorTheNewPrice)
{
    StokMalzeme cement(QStringLiteral("Çimento"));
    cement.costPrice = 100;
    const qint64 m = *helper().stock().insertStokMalzeme(cement).id;
    // The trigger stops the change to the material, not the line's own insert, so the failure
    // comes in the second of the two writes.
    db().executeScript(
        QStringLiteral("CREATE TRIGGER block_price BEFORE UPDATE ON stok_malzemeleri "
                       "BEGIN SELECT RAISE(ABORT, 'engellendi'); END;"));
    invoices(1);
    AlisFaturasiKalemi line(1, QStringLiteral("Çimento"), 10, 130);
    line.stokMalzemeId = m;
    EXPECT_THROW(helper().trade().insertAlisFaturasiKalemi(line), DatabaseError);
    // The line is undone together with the price. Otherwise an invoice line would exist whose
    // price never reached the material.
    EXPECT_TRUE(helper().trade().getAlisFaturasiKalemleri(1).isEmpty());
    EXPECT_EQ(helper().stock().getStokMalzeme(m)->costPrice, 100.0);
}

TEST_F(TradeQueriesTest, WaybillsNewestFirstUpdatedAndDeleted)
{
    const qint64 supplier = person(QStringLiteral("Tedarik A.Ş."), QStringLiteral("tedarikci"));
    Irsaliye older = helper().trade().insertIrsaliye(Irsaliye(IrsaliyeYon::alis, supplier, 100));
    const Irsaliye newer =
        helper().trade().insertIrsaliye(Irsaliye(IrsaliyeYon::satis, supplier, 200));
    // Sorted by date with 200 before 100, although the older waybill was stored first.
    EXPECT_EQ(helper().trade().getIrsaliyeler(), (QList<Irsaliye>{newer, older}));
    older.faturalandi = true;
    older.icerik = QStringLiteral("20 torba çimento");
    helper().trade().updateIrsaliye(older);
    // The date did not change, so the updated waybill is still the last one.
    EXPECT_EQ(helper().trade().getIrsaliyeler().last(), older);

    AlisFaturasi invoice(supplier, 10, 1);
    invoice.irsaliyeId = older.id;
    db().insert(QStringLiteral("alis_faturalari"), invoice.toMap());
    // Nothing clears the link on the purchase invoice, unlike the payments of a deleted sales
    // invoice. Code that follows `irsaliyeId` has to expect an id with no waybill behind it.
    helper().trade().deleteIrsaliye(*older.id);
    EXPECT_EQ(helper().trade().getIrsaliyeler(), QList<Irsaliye>{newer});
    EXPECT_EQ(helper().trade().getAlisFaturalari().first().irsaliyeId,
              older.id);  // the invoice keeps it
}
