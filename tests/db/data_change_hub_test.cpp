/*
 * Checks when the database tells its listeners about changed tables, and which table names it
 * gives them. The tests do their setup first, then create a ChangeRecorder, run a write and
 * compare what was recorded with the expected list. A committed write or transaction yields one
 * announcement with its tables merged, while rollbacks, reads and statements that touch no row
 * yield none. The last test adds a listener that throws and checks that the write still stands.
 */
#include <QStringList>

#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "models/employee.h"
#include "support/change_recorder.h"
#include "support/db_probe.h"
#include "support/test_environment.h"
#include "support/warning_log.h"
#include "utils/app_error.h"

using DbProbe::count;

class DataChangeHubTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        // The rows go in by plain inserts before a recorder exists, so none of them shows up in
        // the announcements the tests compare.
        merkez =
            sql().insert(QStringLiteral("cash_books"), CashBook(QStringLiteral("Merkez")).toMap());
        banka =
            sql().insert(QStringLiteral("cash_books"), CashBook(QStringLiteral("Banka")).toMap());
        person =
            sql().insert(QStringLiteral("employees"),
                         Employee(QStringLiteral("Ali Yılmaz"), QStringLiteral("calisan")).toMap());
        supplier = sql().insert(
            QStringLiteral("employees"),
            Employee(QStringLiteral("Kablo A.Ş."), QStringLiteral("tedarikci")).toMap());
        cable = sql().insert(QStringLiteral("stok_malzemeleri"),
                             StokMalzeme(QStringLiteral("Kablo")).toMap());
    }

    DatabaseHelper& db() { return DatabaseHelper::instance(); }
    SqliteDatabase& sql() { return db().database(); }

    // The total of 30 matches the two lines the tests sell with it: 2 x 10 plus 1 x 10.
    Satis cashSale() const
    {
        Satis sale;
        sale.cashBookId = merkez;
        sale.ts = 1700000000000;
        sale.totalAmount = 30;
        return sale;
    }

    qint64 merkez = 0;
    qint64 banka = 0;
    qint64 person = 0;
    qint64 supplier = 0;
    qint64 cable = 0;
};

TEST_F(DataChangeHubTest, EachCommittedOperationIsAnnouncedOnceAfterItsLogLine)
{
    struct Case {
        const char* name;
        std::function<void()> prepare;  // not announced
        std::function<void()> operation;
        // Compared as an exact list, so the names must stand in alphabetical order, with a table
        // listed once however many of its rows were written.
        QStringList tables;  // empty: nothing announced
    };
    const Case cases[] = {
        {"a new cash book",
         {},
         [this] { db().cash().insertCashBook(CashBook(QStringLiteral("K"))); },
         {"cash_books"}},
        {"a cash entry with its log line",
         {},
         [this] { db().cash().insertCash(CashEntry(merkez, 10, true, QStringLiteral("Satış"))); },
         {"activity_log", "cash_entries"}},
        {"a transfer between two books",
         {},
         [this] { db().cash().insertVirman(merkez, QString(), banka, 1000, 250); },
         {"activity_log", "cash_entries"}},
        {"a cash sale of two lines",
         {},
         [this] {
             // Two lines write satis_kalemleri and stok_hareketleri more than once, yet both names
             // are expected a single time.
             db().trade().insertSatis(cashSale(),
                                      {SatisKalemi(cable, 2, 10), SatisKalemi(cable, 1, 10)});
         },
         {"activity_log", "cash_entries", "satis_kalemleri", "satislar", "stok_hareketleri"}},
        {"a purchase invoice whose line sets a cost price",
         {},
         [this] {
             AlisFaturasiKalemi line(0, QStringLiteral("Kablo"), 5, 12);
             // Ties the line to the existing material. The expected list has stok_malzemeleri but
             // no stok_hareketleri: saving this invoice changes the material and records no stock
             // movement.
             line.stokMalzemeId = cable;
             db().trade().saveAlisFaturasiWithKalemler(AlisFaturasi(supplier, 60, 1), {line});
         },
         {"activity_log", "alis_faturalari", "alis_faturasi_kalemleri", "cari_hareketleri",
          "stok_malzemeleri"}},
        {"a person with a day of attendance and a document",
         [this] {
             db().persons().setAttendance(
                 AttendanceEntry(person, 20240301, AttendanceStatus::tamGun));
             DocumentRecord document(QStringLiteral("Kimlik"), QStringLiteral("/a.pdf"),
                                     QStringLiteral("Kimlik"), QStringLiteral("a.pdf"), QString());
             // Makes the document belong to the person, so the deletion has to report documents
             // and attendance along with employees.
             document.employeeId = person;
             db().documents().insertDocument(document);
         },
         [this] { db().persons().deleteEmployee(person); },
         {"attendance", "documents", "employees"}},
        {"emptying the whole log",
         [this] {
             // Gives the clearing something to delete; a statement that hits no row is not
             // announced.
             db().activity().logActivity(QStringLiteral("Çöpe taşındı"));
             db().activity().logActivity(QStringLiteral("Çöpten geri alındı"));
         },
         [this] { db().activity().clearActivityLog(); },
         {"activity_log"}},
        {"deleting an entry that does not exist",
         {},
         [this] { EXPECT_THROW(db().cash().deleteCash(4242), RecordGoneError); },
         {}},
        {"updating a document that does not exist",
         {},
         [this] {
             DocumentRecord missing;
             missing.id = 4242;
             // The expected exception is caught inside the operation, so the loop goes on and can
             // check that the recorder stayed silent.
             EXPECT_THROW(db().documents().updateDocument(missing), RecordGoneError);
         },
         {}},
        {"reads",
         {},
         [this] {
             db().cash().getCashBooks();
             db().cash().cashBookBalances();
             db().activity().getActivityLog();
             db().stock().stokBakiyeleri();
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases written with {} hold an empty std::function, and calling one would throw
        // std::bad_function_call.
        if (c.prepare) {
            c.prepare();
        }
        // Created after the preparation so that only the operation is recorded, and anew in each
        // round so that nothing carries over from the case before.
        ChangeRecorder recorder;
        c.operation();
        if (c.tables.isEmpty()) {
            EXPECT_TRUE(recorder.tables().isEmpty());
            continue;
        }
        // One inner list means exactly one announcement. The assertion is fatal because first()
        // below needs a non-empty list.
        ASSERT_EQ(recorder.tables(), QList<QStringList>{c.tables});
        const ChangeRecorder::Announcement& seen = recorder.announcements().first();
        // Listeners must be told after the commit, when what they read can no longer be rolled
        // back.
        EXPECT_FALSE(seen.inTransaction);
        // The log count noted at the announcement must equal the count now; a log line written
        // after the announcement would make the two differ.
        EXPECT_EQ(seen.logLines, count(QStringLiteral("activity_log")));
    }
}

TEST_F(DataChangeHubTest, RolledBackOperationsAnnounceNothing)
{
    struct Case {
        const char* name;
        // Runs before the operation and makes one of its statements abort. The WHEN clauses let
        // the other rows through: in the sale, the line with quantity 2 is accepted and the one
        // with quantity 1 is refused.
        const char* trigger;
        std::function<void()> operation;
    };
    const Case cases[] = {
        {"a transfer whose second half fails",
         "CREATE TRIGGER fail BEFORE INSERT ON cash_entries WHEN NEW.isIncome = 1 "
         "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;",
         [this] { db().cash().insertVirman(merkez, QString(), banka, 1000, 250); }},
        {"a sale whose second stock exit fails",
         "CREATE TRIGGER fail BEFORE INSERT ON stok_hareketleri WHEN NEW.miktar = 1 "
         "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;",
         [this] {
             db().trade().insertSatis(cashSale(),
                                      {SatisKalemi(cable, 2, 10), SatisKalemi(cable, 1, 10)});
         }},
        {"a person deletion whose last step fails",
         "CREATE TRIGGER fail BEFORE DELETE ON employees "
         "BEGIN SELECT RAISE(ABORT, 'kilitli'); END;",
         [this] { db().persons().deleteEmployee(person); }},
        {"a single refused row",
         "CREATE TRIGGER fail BEFORE INSERT ON cash_books "
         "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;",
         [this] { db().cash().insertCashBook(CashBook(QStringLiteral("K"))); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql().executeScript(QString::fromUtf8(c.trigger));
        ChangeRecorder recorder;
        EXPECT_THROW(c.operation(), DatabaseError);
        EXPECT_TRUE(recorder.tables().isEmpty());
        // All cases name their trigger fail, so it has to go before the next round creates its
        // own. The checks above are non-fatal, so this line is reached even when one of them does
        // not hold.
        sql().executeScript(QStringLiteral("DROP TRIGGER fail"));
    }
}

TEST_F(DataChangeHubTest, WritesOutsideOperationsAreAnnouncedWhenCommitted)
{
    ChangeRecorder recorder;
    // A statement of its own is announced as soon as it has run.
    sql().execute(QStringLiteral("UPDATE cash_books SET name = 'Ana Kasa' WHERE id = ?"), {merkez});
    EXPECT_EQ(recorder.tables(), QList<QStringList>{{"cash_books"}});

    // A transaction once, at its commit.
    recorder.clear();
    {
        SqlTransaction transaction(sql());
        sql().insert(QStringLiteral("receipts"), Receipt(merkez, QStringLiteral("/a.jpg")).toMap());
        // The operation joins the open transaction, so its own announcement has to wait for the
        // outer commit; the check below expects silence until then.
        db().cash().insertCashBook(CashBook(QStringLiteral("İç")));  // an operation inside it
        EXPECT_TRUE(recorder.tables().isEmpty());
        transaction.commit();
    }
    // Both writes arrive as one announcement, sorted by name although receipts was written first.
    EXPECT_EQ(recorder.tables(), (QList<QStringList>{{"cash_books", "receipts"}}));
    EXPECT_FALSE(recorder.announcements().first().inTransaction);

    // A transaction that is rolled back not at all.
    recorder.clear();
    {
        // Leaving the block without commit() rolls the insert back.
        SqlTransaction transaction(sql());
        sql().insert(QStringLiteral("receipts"), Receipt(merkez, QStringLiteral("/b.jpg")).toMap());
    }
    // No book has this id, so the statement succeeds without changing a row and must stay
    // unannounced.
    sql().execute(QStringLiteral("UPDATE cash_books SET name = name WHERE id = 4242"));
    EXPECT_TRUE(recorder.tables().isEmpty());
    // The one row left is /a.jpg from the committed transaction; /b.jpg went with the rollback.
    EXPECT_EQ(count(QStringLiteral("receipts")), 1);
}

TEST_F(DataChangeHubTest, AFailingListenerDoesNotFailTheWrite)
{
    struct Case {
        const char* name;
        std::function<void()> fail;
    };
    // The int in the last case matches no handler for std::exception, so the hub must also cope
    // with thrown values of other types.
    const Case cases[] = {
        {"an error of the program", [] { throw StateError(QStringLiteral("ekran kapandı")); }},
        {"a foreign exception", [] { throw std::runtime_error("beklenmedik"); }},
        {"something that is no exception", [] { throw 42; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rounds share one database. Without this reset the second transfer would leave 4
        // entries where 2 are expected.
        sql().executeScript(QStringLiteral("DELETE FROM cash_entries; DELETE FROM activity_log;"));
        ChangeRecorder recorder;  // told before the failing listener
        // Lives for one round only: its destruction cuts the connection, so a failing listener
        // does not stay attached during the next case, and the captured reference to c is not used
        // after its round.
        QObject context;
        QObject::connect(&db().changes(), &DataChangeHub::changed, &context,
                         [&c](const QStringList&) { c.fail(); });
        const WarningLog warnings;
        EXPECT_NO_THROW(db().cash().insertVirman(merkez, QString(), banka, 1000, 250));
        // The receipts table is empty here, so this delete announces nothing. The recorder still
        // holds one announcement and the log one warning, both from the transfer.
        EXPECT_NO_THROW(sql().execute(QStringLiteral("DELETE FROM receipts")));
        EXPECT_EQ(count(QStringLiteral("cash_entries")), 2);
        EXPECT_EQ(DbProbe::activityLines().size(), 2);
        EXPECT_EQ(recorder.tables(), (QList<QStringList>{{"activity_log", "cash_entries"}}));
        // One failed announcement gives one warning, and first() below relies on it being there.
        ASSERT_EQ(warnings.messages().size(), 1);
        EXPECT_TRUE(warnings.messages().first().startsWith(
            QStringLiteral("Değişiklik bildirimi başarısız")));
    }
}
