#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>

#include "data/local_data_repository.h"
#include "data/remote_data_repository.h"
#include "engine/report_fonts.h"
#include "data/task_result.h"
#include "db/database_helper.h"
#include "models/employee.h"
#include "operations/cash_operations.h"
#include "operations/client_offers.h"
#include "operations/client_records.h"
#include "server/orvo_server.h"
#include "support/db_probe.h"
#include "support/fake_clock.h"
#include "support/office_login.h"
#include "support/test_environment.h"
#include "utils/app_paths.h"

using DbProbe::activityLines;
using DbProbe::count;
using DbProbe::LogLine;

namespace {

// A client whose office is this database: its cash goes here, but as a client's, so the
// movements of this machine that share an entry's id are not the operation's to touch.
class PlainClient : public LocalDataRepository {
public:
    PlainClient() : LocalDataRepository(DatabaseHelper::instance()) {}
    // This answer is the sole difference from the local repository: the operations take the
    // client's road while their calls still reach this database.
    bool isRemote() const override { return true; }
};

// Gives every test two empty books, a customer and a supplier on a local repository. A test that
// needs another road installs its own repository afterwards.
class CashOperationsTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        // The base has to run first, since the lines below already use the database.
        TestEnvironment::SetUp();
        DataRepository::setInstance(std::make_shared<LocalDataRepository>(db()));
        // Books and persons are inserted through the database helper and not through the
        // operations, so the log is still empty when a test begins. The failed movement test
        // relies on that.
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
        // The server is stopped first, before the repository and the environment beneath it go
        // away. This runs after every test, including those that started no server.
        OrvoServer::instance().stop();
        DataRepository::setInstance(nullptr);
        TestEnvironment::TearDown();
    }

    static DatabaseHelper& db() { return DatabaseHelper::instance(); }
    // The entry belongs to the Merkez book and has no id, so saving it adds a new one until the
    // test sets an id. The fixed time of 5000 lets a test check that the movement takes over the
    // entry's time.
    CashEntry entry(double amount, bool income, const QString& note) const
    {
        CashEntry made(merkez, amount, income, note);
        made.ts = 5000;
        return made;
    }
    // The lines written since `before` lines were there.
    static QList<LogLine> linesSince(qsizetype before) { return activityLines().mid(before); }

    // The ids are filled in by SetUp for each test.
    qint64 merkez = 0;
    qint64 banka = 0;
    qint64 customer = 0;
    qint64 supplier = 0;
};

// Each of an entry's lines once, on this machine alone or as the office: a new entry, one
// linked to a person, its change and its deletion.
TEST_F(CashOperationsTest, AnEntryWritesEachOfItsLinesOnceFromNewToDeleted)
{
    // linked says whether a person is passed at all, and toCustomer which one, so toCustomer means
    // nothing while linked is false.
    struct Case {
        const char* name;
        bool income;
        bool toCustomer;
        bool linked;
        QList<LogLine> added;
        // Empty when the entry must have no movement.
        std::optional<CariHareketTuru> kind;
    };
    // Income from a customer and an expense to a supplier settle an account and are booked as
    // odeme. Money going the other way makes a debt, borc. A linked entry writes the same two cash
    // lines as a plain one, plus one for the movement.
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
        // The id is put back into the record so that the next save changes this entry and does not
        // add another.
        saved.id = valueOf(CashOperations::saveEntry(saved, person));
        EXPECT_EQ(linesSince(before), c.added);
        const std::optional<CariHareket> movement =
            db().cari().getCariHareketByCashEntryId(*saved.id);
        // This stops the test on a mismatch, so the expected kind is there whenever the block
        // below reads it.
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
        // No person is passed this time, yet the movement stays linked and takes over the new
        // amount and note. The change writes one line, with none for the movement.
        valueOf(CashOperations::saveEntry(saved));
        EXPECT_EQ(linesSince(edited), (QList<LogLine>{{"Kasa hareketi güncellendi", "Düzeltme"}}));
        if (movement) {
            const CariHareket after = *db().cari().getCariHareketByCashEntryId(*saved.id);
            EXPECT_EQ(after.amount, 350);
            EXPECT_EQ(after.note, QStringLiteral("Düzeltme"));
        }

        const qsizetype deleted = activityLines().size();
        valueOf(CashOperations::deleteEntry(*saved.id));
        // The line shows 350, the amount after the change, and not the 1500 the entry began with.
        EXPECT_EQ(linesSince(deleted),
                  (QList<LogLine>{{"Kasa hareketi silindi", "Merkez · 350.00 ₺"}}));
        EXPECT_EQ(count(QStringLiteral("cash_entries")), 0);
        // The linked movement went with its entry, so the next case starts from empty tables.
        EXPECT_EQ(count(QStringLiteral("cari_hareketleri")), 0);
    }
}

TEST_F(CashOperationsTest, AFailedMovementLeavesNeitherTheEntryNorAnyLine)
{
    // ABORT undoes just the failing insert and leaves an open transaction standing. That the entry
    // is gone as well is therefore the doing of the operation, which has to roll back the whole
    // save.
    db().database().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON cari_hareketleri "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"));
    EXPECT_FALSE(
        failureOf(CashOperations::saveEntry(entry(300, false, QStringLiteral("Malzeme")), supplier))
            .isEmpty());
    EXPECT_EQ(count(QStringLiteral("cash_entries")), 0);
    // Log lines must not outlive the rollback either, or the log would tell of an entry that does
    // not exist.
    EXPECT_TRUE(activityLines().isEmpty());
}

TEST_F(CashOperationsTest, ATransferHereBooksBothHalvesAndTheirLines)
{
    // The money goes from the first book to the second, here without a note and with the time
    // given.
    valueOf(CashOperations::transfer(merkez, banka, 250, QString(), 7000));
    // The two halves cancel out: -250 in Merkez and 250 in Banka, so the total over the books does
    // not change.
    EXPECT_EQ(valueOf(CashOperations::balances()),
              (QMap<qint64, double>{{merkez, -250}, {banka, 250}}));
    // Without a note the lines end at the amount, and the separate "Gider eklendi" and "Gelir
    // eklendi" lines of a saved entry do not appear.
    EXPECT_EQ(activityLines(), (QList<LogLine>{{"Kasa gideri eklendi", "Merkez · 250.00 ₺"},
                                               {"Kasa geliri eklendi", "Banka · 250.00 ₺"}}));
}

TEST_F(CashOperationsTest, ABookKeepsItsBankFieldsAndABalanceOfItsEntries)
{
    CashBook typed(QStringLiteral("Ziraat"));
    typed.isBank = true;
    typed.iban = QStringLiteral("TR00");
    typed.bankName = QStringLiteral("Ziraat Bankası");
    // A deliberately wrong time, to show further down that it is not taken over.
    typed.createdAt = 1;
    const qint64 book = valueOf(CashOperations::addBook(typed));
    CashEntry rent(book, 250, false, QStringLiteral("kira"));
    valueOf(CashOperations::saveEntry(rent));

    const QList<CashBook> books = valueOf(CashOperations::books());
    // Two books come from SetUp and one from this test.
    ASSERT_EQ(books.size(), 3);
    // The book is looked up by its id, so the test does not depend on the order of the list.
    const auto found = std::find_if(books.begin(), books.end(),
                                    [book](const CashBook& b) { return b.id == book; });
    ASSERT_NE(found, books.end());
    const CashBook& stored = *found;
    EXPECT_TRUE(stored.isBank);
    EXPECT_EQ(stored.iban, QStringLiteral("TR00"));
    EXPECT_EQ(stored.bankName, QStringLiteral("Ziraat Bankası"));
    // A new book is created now, whatever the typed record held.
    EXPECT_GT(stored.createdAt, 1);
    // A balance is income less expenses, and one expense of 250 in a new book gives -250.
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
        // The client case leaves its movement behind on purpose, so the table is cleared before
        // the next case counts.
        db().database().execute(QStringLiteral("DELETE FROM cari_hareketleri"));
        // The linked pair is made directly in the database, so both cases start from the same rows
        // whichever repository is installed afterwards.
        const qint64 id = db().cash().insertCashWithCariLink(
            CariHareketTuru::odeme, entry(100, true, QStringLiteral("tahsilat")), customer);
        if (c.client) {
            DataRepository::setInstance(std::make_shared<PlainClient>());
        } else {
            DataRepository::setInstance(std::make_shared<LocalDataRepository>(db()));
        }
        valueOf(CashOperations::deleteEntry(id));
        EXPECT_EQ(count(QStringLiteral("cash_entries")), 0);
        // A client must leave the movement, because a row here that shares the id need not belong
        // to the office's entry. On its own, the machine deletes both.
        EXPECT_EQ(count(QStringLiteral("cari_hareketleri")), c.movementsLeft);
    }
}

// A client against the real office server of this process, whose database is this one: the
// office writes its lines, the client its own, each once; what the table hides is refused.
TEST_F(CashOperationsTest, AClientWritesItsLinesOnceAndIsRefusedWhatItIsNotOffered)
{
    ASSERT_TRUE(logInToOffice(QStringLiteral("kasiyer"), QStringLiteral("patron")));
    // Without this check the test could pass on the local road and prove nothing about clients.
    ASSERT_TRUE(ClientOffers::isClient());

    const qsizetype before = activityLines().size();
    CashEntry saved = entry(300, false, QStringLiteral("Yakıt"));
    saved.id = valueOf(CashOperations::saveEntry(saved));
    // Office and client write to the same log here. The lines are sorted because the order between
    // the two writers is not what is being tested.
    QList<LogLine> lines = linesSince(before);
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (QList<LogLine>{{"Gider eklendi", "Yakıt"},
                                     {"Kasa gideri eklendi", "Merkez · 300.00 ₺ · Yakıt"}}));

    const qsizetype edited = activityLines().size();
    saved.amount = 320;
    valueOf(CashOperations::saveEntry(saved));
    EXPECT_EQ(linesSince(edited), (QList<LogLine>{{"Kasa hareketi güncellendi", "Yakıt"}}));
    // Read straight from the database, so the new amount has really reached the office and not
    // just the client.
    EXPECT_EQ(db().cash().getCashEntries(merkez).value(0).amount, 320);

    const qsizetype deleted = activityLines().size();
    valueOf(CashOperations::deleteEntry(*saved.id));
    EXPECT_EQ(linesSince(deleted),
              (QList<LogLine>{{"Kasa hareketi silindi", "Merkez · 320.00 ₺"}}));

    const qsizetype refused = activityLines().size();
    // The refusal must be the very sentence kept for this offer, so a failure for some other
    // reason does not pass.
    EXPECT_EQ(
        failureOf(CashOperations::saveEntry(entry(90, false, QStringLiteral("Kira")), supplier)),
        ClientOffers::why(QStringLiteral("kasa.kisiBaglantisi")));
    EXPECT_EQ(failureOf(CashOperations::transfer(merkez, banka, 250, QString(), 7000)),
              ClientOffers::why(QStringLiteral("kasa.virman")));
    EXPECT_EQ(count(QStringLiteral("cash_entries")), 0);
    EXPECT_EQ(count(QStringLiteral("cari_hareketleri")), 0);
    // A refused operation leaves no log line on either side.
    EXPECT_EQ(activityLines().size(), refused);
}

// An entry whose direction changes turns its person's movement with it, alike on the office's
// own screen and from a client through the office server: both roads leave the same rows.
TEST_F(CashOperationsTest, AChangedDirectionTurnsThePersonsMovementAlikeHereAndFromAClient)
{
    // Both repositories are kept, since the loop below switches between them several times for
    // every case.
    const std::shared_ptr<DataRepository> here = std::make_shared<LocalDataRepository>(db());
    const std::shared_ptr<DataRepository> client =
        logInToOffice(QStringLiteral("kasiyer"), QStringLiteral("patron"));
    ASSERT_TRUE(client);
    // before is the kind the movement is booked with, after the kind expected once the entry has
    // been saved with incomeAfter.
    struct Case {
        const char* name;
        bool toCustomer;
        bool incomeBefore;
        bool incomeAfter;
        CariHareketTuru before;
        CariHareketTuru after;
    };
    // For a customer, income is odeme. Turned into an expense, the same entry becomes money handed
    // out and so borc. For a supplier the directions are the other way round.
    const Case cases[] = {
        {"customer: income becomes expense", true, true, false, CariHareketTuru::odeme,
         CariHareketTuru::borc},
        {"customer: expense becomes income", true, false, true, CariHareketTuru::borc,
         CariHareketTuru::odeme},
        {"supplier: expense becomes income", false, false, true, CariHareketTuru::odeme,
         CariHareketTuru::borc},
        {"supplier: income becomes expense", false, true, false, CariHareketTuru::borc,
         CariHareketTuru::odeme},
        // Only the amount changes: a debt booked by hand against the direction stays one.
        {"supplier: expense booked as a debt", false, false, false, CariHareketTuru::borc,
         CariHareketTuru::borc},
    };
    // The rows as stored, without the ids that differ between the two roads.
    const auto rowsOf = [this](qint64 entryId) -> QByteArray {
        const QList<CashEntry> entries = db().cash().getCashEntries(merkez);
        const auto found = std::find_if(entries.cbegin(), entries.cend(),
                                        [entryId](const CashEntry& e) { return e.id == entryId; });
        // A missing entry is turned into an empty record instead of reading past the end of the
        // list, and the same goes for a missing movement.
        RecordMap entry = (found != entries.cend() ? *found : CashEntry()).toMap();
        RecordMap movement =
            db().cari().getCariHareketByCashEntryId(entryId).value_or(CariHareket()).toMap();
        for (RecordMap* map : {&entry, &movement}) {
            // Each road inserts its own rows, so ids, the link to the entry and the creation time
            // may differ without meaning anything. Whatever remains must be equal.
            for (const char* key : {"id", "cashEntryId", "createdAt"})
                map->remove(key);
        }
        return entry.toJsonText() + '\n' + movement.toJsonText();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Index 0 holds the rows left by the office's own road, index 1 those left by the client.
        QByteArray rows[2];
        for (int road = 0; road < 2; ++road) {
            // Setting up and clearing away are done on the local repository in both rounds. Only
            // the save in between takes the road under test.
            DataRepository::setInstance(here);
            const qint64 id = db().cash().insertCashWithCariLink(
                c.before, entry(1500, c.incomeBefore, QStringLiteral("Avans")),
                c.toCustomer ? customer : supplier);
            DataRepository::setInstance(road == 0 ? here : client);
            // The changed entry carries the old id and no person, so the movement can only be
            // found through its link to the entry.
            CashEntry changed = entry(1200, c.incomeAfter, QStringLiteral("Düzeltme"));
            changed.id = id;
            valueOf(CashOperations::saveEntry(changed));
            EXPECT_EQ(db().cari().getCariHareketByCashEntryId(id).value_or(CariHareket()).tur,
                      c.after)
                << (road == 0 ? "here" : "from a client");
            rows[road] = rowsOf(id);
            DataRepository::setInstance(here);
            // The entry and its movement are removed so that the next road starts without them.
            valueOf(CashOperations::deleteEntry(id));
        }
        // Compared as text, so any field that one road sets and the other leaves alone shows up.
        EXPECT_EQ(rows[1], rows[0]);
    }
}

// A picked picture is copied under the program's own name and filed; the book's money stays
// as it was.
TEST_F(CashOperationsTest, AReceiptIsACopyFiledUnderTheBookAndLeavesTheMoneyAlone)
{
    // The copy's file name is built from the clock's milliseconds, so the time is held still to
    // make it predictable.
    const FakeClock clock(1'700'000'000'123);
    // A balance other than zero makes it visible if a receipt were to touch the money.
    db().cash().insertCash(entry(500, true, QStringLiteral("Başlangıç")));
    const auto balancesBefore = db().cash().cashBookBalances();
    QTemporaryDir picked;
    // The ending is kept just as it was, capitals or none at all. Only the full name has to be
    // free: the first copy took ..123.png, the second moves on to ..124.png, and the JPG can use
    // ..123 again.
    const struct {
        const char* source;
        const char* copy;
    } cases[] = {{"fiş 1.png", "fis_1700000000123.png"},
                 // The same name again takes the next free millisecond.
                 {"fiş 2.png", "fis_1700000000124.png"},
                 {"fatura.JPG", "fis_1700000000123.JPG"},
                 {"uzantisiz", "fis_1700000000123"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        const QString source = picked.filePath(QString::fromUtf8(c.source));
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("resim");
        file.close();
        const qint64 id = valueOf(CashOperations::addReceipt(merkez, source));
        const std::optional<Receipt> stored = db().cash().getReceipt(id);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->photoPath,
                  QDir(AppPaths::programDir())
                      .filePath(QStringLiteral("receipts/") + QString::fromUtf8(c.copy)));
        EXPECT_EQ(stored->bookId, merkez);
        // The capture time is the clock's own, even for the copy whose name had to move on by a
        // millisecond.
        EXPECT_EQ(stored->capturedAt, clock.now());
        EXPECT_EQ(stored->note, QString());
        QFile copy(stored->photoPath);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), QByteArray("resim"));
        // The picked file is copied and not moved, so the user still has it.
        EXPECT_TRUE(QFileInfo::exists(source));
    }
    EXPECT_EQ(db().cash().cashBookBalances(), balancesBefore);
    // Only the opening entry is there: filing a receipt books no cash entry.
    EXPECT_EQ(count(QStringLiteral("cash_entries")), 1);
    EXPECT_EQ(valueOf(CashOperations::receipts(merkez)).size(), 4);
}

TEST_F(CashOperationsTest, AReceiptThatCannotBeStoredLeavesNoCopyBehind)
{
    // The row is refused, which would leave the copied picture without a receipt pointing to it.
    db().database().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON receipts "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"));
    QTemporaryDir picked;
    const QString source = picked.filePath(QStringLiteral("fis.png"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("resim");
    file.close();
    EXPECT_FALSE(failureOf(CashOperations::addReceipt(merkez, source)).isEmpty());
    EXPECT_EQ(count(QStringLiteral("receipts")), 0);
    const QDir folder(QDir(AppPaths::programDir()).filePath(QStringLiteral("receipts")));
    // The folder must be empty again, so the operation clears up its own copy when the insert
    // fails. On failure the names left over are printed.
    EXPECT_TRUE(folder.entryList(QDir::Files).isEmpty())
        << folder.entryList().join(',').toStdString();

    // A picture that cannot be read is refused before anything is stored.
    EXPECT_FALSE(
        failureOf(CashOperations::addReceipt(merkez, picked.filePath(QStringLiteral("yok.png"))))
            .isEmpty());
}

// The row goes, then its picture; a picture already gone or outside the program folder does
// not stop the row.
TEST_F(CashOperationsTest, DeletingAReceiptRemovesTheRowAndOnlyItsOwnPicture)
{
    // Lives as long as the whole test, unlike the folder of picked files below, so this picture
    // cannot vanish by itself before it is checked.
    QTemporaryDir outside;
    const QString foreign = outside.filePath(QStringLiteral("baska.png"));
    const struct {
        const char* name;
        bool fileThere;
        bool inProgramFolder;
    } cases[] = {{"its own picture", true, true},
                 {"picture already gone", false, true},
                 {"picture outside the program folder", true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString path;
        if (c.inProgramFolder) {
            // This folder goes at the end of the block. The receipt is not affected, since its
            // path points to the copy in the program folder.
            QTemporaryDir picked;
            const QString source = picked.filePath(QStringLiteral("fis.png"));
            QFile file(source);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.close();
            const qint64 added = valueOf(CashOperations::addReceipt(merkez, source));
            path = db().cash().getReceipt(added)->photoPath;
            // The row still names a picture that is no longer there.
            if (!c.fileThere) {
                ASSERT_TRUE(QFile::remove(path));
            }
        } else {
            QFile file(foreign);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.close();
            path = foreign;
        }
        // Each pass ends with an empty table, so the first receipt of the book is the one just
        // added. The foreign one is inserted directly, because addReceipt would have made a copy
        // inside the program folder.
        const qint64 id = c.inProgramFolder
                              ? db().cash().getReceipts(merkez).value(0).id.value_or(0)
                              : db().cash().insertReceipt(Receipt(merkez, foreign));
        // The delete has to succeed in all three cases, also with the picture missing or outside.
        valueOf(CashOperations::deleteReceipt(id));
        EXPECT_EQ(count(QStringLiteral("receipts")), 0);
        // Just the foreign picture may still exist: the own one is deleted with its row, and the
        // other was already gone.
        EXPECT_EQ(QFileInfo::exists(path), !c.inProgramFolder);
    }
}

TEST_F(CashOperationsTest, AClientMayOnlyLookAtReceipts)
{
    // The picture does not exist, which does not matter here, since looking reads only the row.
    const qint64 id = db().cash().insertReceipt(Receipt(merkez, QStringLiteral("/yok/fis.png")));
    DataRepository::setInstance(std::make_shared<PlainClient>());
    EXPECT_EQ(valueOf(CashOperations::receipts(merkez)).size(), 1);
    const QString refusal = ClientRecords::kRefusal;
    // The sentence is the client's refusal and not the one for a missing file, so the client check
    // comes before the file is touched.
    EXPECT_EQ(failureOf(CashOperations::addReceipt(merkez, QStringLiteral("/yok/fis.png"))),
              refusal);
    Receipt changed = *db().cash().getReceipt(id);
    changed.note = QStringLiteral("Nalbur");
    EXPECT_EQ(failureOf(CashOperations::updateReceipt(changed)), refusal);
    EXPECT_EQ(failureOf(CashOperations::deleteReceipt(id)), refusal);
    // The stored note is still empty, so the refused change did not get through.
    EXPECT_EQ(db().cash().getReceipt(id)->note, QString());
}

TEST_F(CashOperationsTest, TheCashReportIsNamedAfterTheBookWithoutForbiddenCharacters)
{
    // Each run of forbidden characters becomes one underscore: the >|" between Ana and Kasa gives
    // a single one, and so does *?. Blanks and Turkish letters stay. The quote at the end of the
    // second name gives the first of its two underscores, the other comes before the number.
    const struct {
        const char* book;
        const char* file;
    } cases[] = {{"A/B:C", "Kasa_A_B_C_7.pdf"},
                 {"Şantiye \\ <Ana>|\"Kasa\"", "Kasa_Şantiye _ _Ana_Kasa__7.pdf"},
                 {"a*?b", "Kasa_a_b_7.pdf"},
                 {"Merkez", "Kasa_Merkez_7.pdf"}};
    for (const auto& c : cases) {
        EXPECT_EQ(CashOperations::pdfFileName(QString::fromUtf8(c.book), 7),
                  QString::fromUtf8(c.file));
    }

    FakeClock clock(1'700'000'000'000);
    // The number in the saved file's name is the clock's milliseconds, which makes the whole path
    // predictable.
    const QString path = valueOf(CashOperations::savePdf(
        QStringLiteral("A/B:C"), {entry(100, true, QStringLiteral("Hakediş"))}, std::nullopt));
    EXPECT_EQ(path, QDir(AppPaths::programDir())
                        .filePath(QStringLiteral("araclar/Kasa_A_B_C_1700000000000.pdf")));
    EXPECT_TRUE(QFileInfo(path).size() > 0);

    // No face to write with: the build fails and nothing is saved.
    QTemporaryDir noFonts;
    // An empty folder as the only place to search leaves the report without a font.
    ReportFonts::setSearchDirsForTesting(QStringList{noFonts.path()});
    clock.set(1'700'000'000'500);
    const QString failure = failureOf(CashOperations::savePdf(
        QStringLiteral("Merkez"), {entry(100, true, QStringLiteral("Hakediş"))}, std::nullopt));
    // The usual folders are put back before the checks, so later reports in this process find
    // their fonts again.
    ReportFonts::setSearchDirsForTesting(std::nullopt);
    EXPECT_TRUE(failure.contains(QStringLiteral("yazı tipi"))) << failure.toStdString();
    // The clock gives the name the file would have had, so its absence shows that the failed build
    // wrote nothing there.
    EXPECT_FALSE(
        QFileInfo::exists(QDir(AppPaths::programDir())
                              .filePath(QStringLiteral("araclar/Kasa_Merkez_1700000000500.pdf"))));
}

}  // namespace
