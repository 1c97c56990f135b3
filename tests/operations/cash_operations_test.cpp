#include <gtest/gtest.h>

#include <algorithm>

#include <memory>

#include "data/local_data_repository.h"
#include "data/task_result.h"
#include "db/database_helper.h"
#include "models/employee.h"
#include "operations/cash_operations.h"
#include "operations/client_offers.h"
#include "server/orvo_server.h"
#include "support/db_probe.h"
#include "support/office_login.h"
#include "support/test_environment.h"

using DbProbe::activityLines;
using DbProbe::count;
using DbProbe::LogLine;

namespace {

// A client whose office is this database: its cash goes here, but as a client's, so the
// movements of this machine that share an entry's id are not the operation's to touch.
class PlainClient : public LocalDataRepository {
public:
    PlainClient() : LocalDataRepository(DatabaseHelper::instance()) {}
    bool isRemote() const override { return true; }
};

class CashOperationsTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        DataRepository::setInstance(std::make_shared<LocalDataRepository>(db()));
        merkez = db().cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
        banka = db().cash().insertCashBook(CashBook(QStringLiteral("Banka")));
        customer =
            *db().persons()
                 .insertEmployee(Employee(QStringLiteral("Ayşe Yılmaz"), QStringLiteral("musteri")))
                 .id;
        supplier = *db().persons()
                        .insertEmployee(
                            Employee(QStringLiteral("Nalbur Ali"), QStringLiteral("tedarikci")))
                        .id;
    }
    void TearDown() override
    {
        OrvoServer::instance().stop();
        DataRepository::setInstance(nullptr);
        TestEnvironment::TearDown();
    }

    static DatabaseHelper& db() { return DatabaseHelper::instance(); }
    CashEntry entry(double amount, bool income, const QString& note) const
    {
        CashEntry made(merkez, amount, income, note);
        made.ts = 5000;
        return made;
    }
    // The lines written since `before` lines were there.
    static QList<LogLine> linesSince(qsizetype before) { return activityLines().mid(before); }

    qint64 merkez = 0;
    qint64 banka = 0;
    qint64 customer = 0;
    qint64 supplier = 0;
};

// Each of an entry's lines once, on this machine alone or as the office: a new entry, one
// linked to a person, its change and its deletion.
TEST_F(CashOperationsTest, AnEntryWritesEachOfItsLinesOnceFromNewToDeleted)
{
    struct Case {
        const char* name;
        bool income;
        bool toCustomer;
        bool linked;
        QList<LogLine> added;
        std::optional<CariHareketTuru> kind;
    };
    const Case cases[] = {
        {"plain income",
         true,
         false,
         false,
         {{"Kasa geliri eklendi", "Merkez · 1500.00 ₺ · Avans iadesi"},
          {"Gelir eklendi", "Avans iadesi"}},
         std::nullopt},
        {"supplier paid",
         false,
         false,
         true,
         {{"Kasa gideri eklendi", "Merkez · 1500.00 ₺ · Avans iadesi"},
          {"Gider eklendi", "Avans iadesi"},
          {"Cari tahsilat/ödeme eklendi", "Nalbur Ali · 1500.00 ₺"}},
         CariHareketTuru::odeme},
        {"customer collected",
         true,
         true,
         true,
         {{"Kasa geliri eklendi", "Merkez · 1500.00 ₺ · Avans iadesi"},
          {"Gelir eklendi", "Avans iadesi"},
          {"Cari tahsilat/ödeme eklendi", "Ayşe Yılmaz · 1500.00 ₺"}},
         CariHareketTuru::odeme},
        // Money back from a supplier: the supplier owes it.
        {"supplier refunded",
         true,
         false,
         true,
         {{"Kasa geliri eklendi", "Merkez · 1500.00 ₺ · Avans iadesi"},
          {"Gelir eklendi", "Avans iadesi"},
          {"Cari borç eklendi", "Nalbur Ali · 1500.00 ₺"}},
         CariHareketTuru::borc},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype before = activityLines().size();
        const std::optional<qint64> person =
            c.linked ? std::optional<qint64>(c.toCustomer ? customer : supplier) : std::nullopt;
        CashEntry saved = entry(1500, c.income, QStringLiteral("Avans iadesi"));
        saved.id = valueOf(CashOperations::saveEntry(saved, person));
        EXPECT_EQ(linesSince(before), c.added);
        const std::optional<CariHareket> movement =
            db().cari().getCariHareketByCashEntryId(*saved.id);
        ASSERT_EQ(movement.has_value(), c.kind.has_value());
        if (movement) {
            EXPECT_EQ(movement->tur, *c.kind);
            EXPECT_EQ(movement->employeeId, *person);
            EXPECT_EQ(movement->ts, 5000);
            EXPECT_EQ(movement->note, QStringLiteral("Avans iadesi"));
        }

        const qsizetype edited = activityLines().size();
        saved.amount = 350;
        saved.note = QStringLiteral("Düzeltme");
        valueOf(CashOperations::saveEntry(saved));
        EXPECT_EQ(linesSince(edited), (QList<LogLine>{{"Kasa hareketi güncellendi", "Düzeltme"}}));
        if (movement) {
            const CariHareket after = *db().cari().getCariHareketByCashEntryId(*saved.id);
            EXPECT_EQ(after.amount, 350);
            EXPECT_EQ(after.note, QStringLiteral("Düzeltme"));
        }

        const qsizetype deleted = activityLines().size();
        valueOf(CashOperations::deleteEntry(*saved.id));
        EXPECT_EQ(linesSince(deleted),
                  (QList<LogLine>{{"Kasa hareketi silindi", "Merkez · 350.00 ₺"}}));
        EXPECT_EQ(count(QStringLiteral("cash_entries")), 0);
        EXPECT_EQ(count(QStringLiteral("cari_hareketleri")), 0);
    }
}

TEST_F(CashOperationsTest, AFailedMovementLeavesNeitherTheEntryNorAnyLine)
{
    db().database().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON cari_hareketleri "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"));
    EXPECT_FALSE(
        failureOf(CashOperations::saveEntry(entry(300, false, QStringLiteral("Malzeme")), supplier))
            .isEmpty());
    EXPECT_EQ(count(QStringLiteral("cash_entries")), 0);
    EXPECT_TRUE(activityLines().isEmpty());
}

TEST_F(CashOperationsTest, ATransferHereBooksBothHalvesAndTheirLines)
{
    valueOf(CashOperations::transfer(merkez, banka, 250, QString(), 7000));
    EXPECT_EQ(valueOf(CashOperations::balances()),
              (QMap<qint64, double>{{merkez, -250}, {banka, 250}}));
    EXPECT_EQ(activityLines(), (QList<LogLine>{{"Kasa gideri eklendi", "Merkez · 250.00 ₺"},
                                               {"Kasa geliri eklendi", "Banka · 250.00 ₺"}}));
}

TEST_F(CashOperationsTest, ABookKeepsItsBankFieldsAndABalanceOfItsEntries)
{
    CashBook typed(QStringLiteral("Ziraat"));
    typed.isBank = true;
    typed.iban = QStringLiteral("TR00");
    typed.bankName = QStringLiteral("Ziraat Bankası");
    typed.createdAt = 1;
    const qint64 book = valueOf(CashOperations::addBook(typed));
    CashEntry rent(book, 250, false, QStringLiteral("kira"));
    valueOf(CashOperations::saveEntry(rent));

    const QList<CashBook> books = valueOf(CashOperations::books());
    ASSERT_EQ(books.size(), 3);
    const auto found = std::find_if(books.begin(), books.end(),
                                    [book](const CashBook& b) { return b.id == book; });
    ASSERT_NE(found, books.end());
    const CashBook& stored = *found;
    EXPECT_TRUE(stored.isBank);
    EXPECT_EQ(stored.iban, QStringLiteral("TR00"));
    EXPECT_EQ(stored.bankName, QStringLiteral("Ziraat Bankası"));
    // A new book is created now, whatever the typed record held.
    EXPECT_GT(stored.createdAt, 1);
    EXPECT_EQ(valueOf(CashOperations::balances()).value(book), -250.0);
    EXPECT_EQ(valueOf(CashOperations::entries(book)).size(), 1);
}

TEST_F(CashOperationsTest, DeletingOnAClientLeavesThisMachinesMovementsAlone)
{
    struct Case {
        const char* name;
        bool client;
        int movementsLeft;
    };
    // The client's office is this database here, so its entry goes either way; only the
    // movement that shares the entry's id tells the two roads apart.
    const Case cases[] = {{"client", true, 1}, {"alone", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().database().execute(QStringLiteral("DELETE FROM cari_hareketleri"));
        const qint64 id = db().cash().insertCashWithCariLink(
            CariHareketTuru::odeme, entry(100, true, QStringLiteral("tahsilat")), customer);
        if (c.client) {
            DataRepository::setInstance(std::make_shared<PlainClient>());
        } else {
            DataRepository::setInstance(std::make_shared<LocalDataRepository>(db()));
        }
        valueOf(CashOperations::deleteEntry(id));
        EXPECT_EQ(count(QStringLiteral("cash_entries")), 0);
        EXPECT_EQ(count(QStringLiteral("cari_hareketleri")), c.movementsLeft);
    }
}

// A client against the real office server of this process, whose database is this one: the
// office writes its lines, the client its own, each once; what the table hides is refused.
TEST_F(CashOperationsTest, AClientWritesItsLinesOnceAndIsRefusedWhatItIsNotOffered)
{
    ASSERT_TRUE(logInToOffice(QStringLiteral("kasiyer"), QStringLiteral("patron")));
    ASSERT_TRUE(ClientOffers::isClient());

    const qsizetype before = activityLines().size();
    CashEntry saved = entry(300, false, QStringLiteral("Yakıt"));
    saved.id = valueOf(CashOperations::saveEntry(saved));
    QList<LogLine> lines = linesSince(before);
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (QList<LogLine>{{"Gider eklendi", "Yakıt"},
                                     {"Kasa gideri eklendi", "Merkez · 300.00 ₺ · Yakıt"}}));

    const qsizetype edited = activityLines().size();
    saved.amount = 320;
    valueOf(CashOperations::saveEntry(saved));
    EXPECT_EQ(linesSince(edited), (QList<LogLine>{{"Kasa hareketi güncellendi", "Yakıt"}}));
    EXPECT_EQ(db().cash().getCashEntries(merkez).value(0).amount, 320);

    const qsizetype deleted = activityLines().size();
    valueOf(CashOperations::deleteEntry(*saved.id));
    EXPECT_EQ(linesSince(deleted),
              (QList<LogLine>{{"Kasa hareketi silindi", "Merkez · 320.00 ₺"}}));

    const qsizetype refused = activityLines().size();
    EXPECT_EQ(
        failureOf(CashOperations::saveEntry(entry(90, false, QStringLiteral("Kira")), supplier)),
        ClientOffers::why(QStringLiteral("kasa.kisiBaglantisi")));
    EXPECT_EQ(failureOf(CashOperations::transfer(merkez, banka, 250, QString(), 7000)),
              ClientOffers::why(QStringLiteral("kasa.virman")));
    EXPECT_EQ(count(QStringLiteral("cash_entries")), 0);
    EXPECT_EQ(count(QStringLiteral("cari_hareketleri")), 0);
    EXPECT_EQ(activityLines().size(), refused);
}

}  // namespace
