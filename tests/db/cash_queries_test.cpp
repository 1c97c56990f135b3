/*
 * Runs the queries behind db().cash() against a database: books, entries, transfers between books,
 * entries tied to an account movement, and receipts. Most tests do one write and then compare the
 * rows, balances and activity_log lines it leaves. Writes that touch several rows are made to fail
 * halfway by SQLite triggers with RAISE(ABORT), and must then leave no trace. The log line is
 * treated the other way round: when it fails, the write stands and a warning is recorded. Raw
 * inserts through sql() prepare states that the query methods refuse, such as an entry of a
 * missing book.
 */
#include <functional>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "models/cek_senet.h"
#include "models/employee.h"
#include "models/onay_talebi.h"
#include "models/recurring_rule.h"
#include "models/satis.h"
#include "models/satis_kalemi.h"
#include "models/servis_talebi.h"
#include "models/stok_malzeme.h"
#include "services/recurring_rule_service.h"
#include "support/change_recorder.h"
#include "support/db_probe.h"
#include "support/test_environment.h"
#include "support/warning_log.h"
#include "utils/app_error.h"
#include "utils/refused_input.h"

using DbProbe::activityLines;
using DbProbe::count;
using DbProbe::LogLine;

// Provides two books and no entries. insertCashBook() writes no log line, so a test can compare
// the whole activity_log from its start, as EntryWithCariLinkWritesBothOrNothing does.
class CashQueriesTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        // Merkez is created before Banka, and tests that read the books in order expect it first.
        merkez = db().cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
        banka = db().cash().insertCashBook(CashBook(QStringLiteral("Banka")));
    }

    DatabaseHelper& db() { return DatabaseHelper::instance(); }
    SqliteDatabase& sql() { return db().database(); }

    // Reads the row straight from the table, without going through the queries under test. A
    // missing row throws, so the test fails there instead of reading an empty optional.
    CashEntry entryById(qint64 id)
    {
        auto entry = sql().queryOne<CashEntry>(
            QStringLiteral("SELECT * FROM cash_entries WHERE id = ?"), {id});
        if (!entry) throw StateError(QStringLiteral("kayıt yok"));
        return *entry;
    }

    // A raw insert: no log line, no check that the book exists and no bound on the book's total.
    // Tests that need entries of a missing book or an oversized total depend on this.
    qint64 addEntry(qint64 book, double amount, bool income, qint64 ts = 1000,
                    const QString& note = {})
    {
        CashEntry e(book, amount, income, note);
        e.ts = ts;
        return sql().insert(QStringLiteral("cash_entries"), e.toMap());
    }

    qint64 merkez = 0;
    qint64 banka = 0;
};

// A transfer is stored as an expense in the source book and an income in the target book, each
// holding the other's id. Without a note, each half gets a text naming the opposite book, but that
// text stays out of the log line.
TEST_F(CashQueriesTest, TransferWritesBothHalvesLinksAndDetails)
{
    struct Case {
        QString note;
        QString outNote;
        QString inNote;
        QString detailTail;
    };
    const Case cases[] = {
        {"", "Banka kasasına virman", "Merkez kasasından virman", ""},
        {"Kira", "Kira", "Kira", " · Kira"},
        {"   ", "   ", "   ", " ·    "},  // blanks count as a note
    };
    for (const Case& c : cases) {
        // Entries from the previous case would add to the balances, and its lines to the log.
        sql().executeScript(QStringLiteral("DELETE FROM cash_entries; DELETE FROM activity_log;"));
        db().cash().insertVirman(merkez, c.note, banka, 1710000000000, 250);

        // The book tells the halves apart: merkez can hold just the outgoing one and banka the
        // incoming one.
        const QList<CashEntry> out = db().cash().getCashEntries(merkez);
        const QList<CashEntry> in = db().cash().getCashEntries(banka);
        ASSERT_EQ(out.size(), 1) << qPrintable(c.note);
        ASSERT_EQ(in.size(), 1) << qPrintable(c.note);
        EXPECT_FALSE(out[0].isIncome);
        EXPECT_TRUE(in[0].isIncome);
        EXPECT_EQ(out[0].note, c.outNote);
        EXPECT_EQ(in[0].note, c.inNote);
        for (const CashEntry& half : {out[0], in[0]}) {
            EXPECT_EQ(half.category, QStringLiteral("Virman"));
            EXPECT_EQ(half.amount, 250);
            EXPECT_EQ(half.ts, 1710000000000);
            EXPECT_FALSE(half.projectId.has_value());
        }
        // Each half needs the id of the other, so the links can be complete only after both rows
        // exist.
        EXPECT_EQ(out[0].linkedTransferId, in[0].id) << qPrintable(c.note);
        EXPECT_EQ(in[0].linkedTransferId, out[0].id) << qPrintable(c.note);
        // Two lines, the expense first. The tail comes from the note as passed in, so an empty
        // note adds nothing and three blanks add " · " followed by the blanks.
        EXPECT_EQ(activityLines(),
                  (QList<LogLine>{{"Kasa gideri eklendi", "Merkez · 250.00 ₺" + c.detailTail},
                                  {"Kasa geliri eklendi", "Banka · 250.00 ₺" + c.detailTail}}))
            << qPrintable(c.note);

        const auto balances = db().cash().cashBookBalances();
        EXPECT_EQ(balances.value(merkez), -250);
        EXPECT_EQ(balances.value(banka), 250);
    }
}

TEST_F(CashQueriesTest, DeletingEitherHalfOfATransferDeletesBoth)
{
    // Round 0 deletes through the outgoing half and round 1 through the incoming one, since either
    // id must lead to both rows.
    for (int named = 0; named < 2; ++named) {
        sql().executeScript(QStringLiteral("DELETE FROM cash_entries; DELETE FROM activity_log;"));
        db().cash().insertVirman(merkez, QStringLiteral("Kira"), banka, 5000, 80.5);
        const qint64 outId = db().cash().getCashEntries(merkez).first().id.value();
        const qint64 inId = db().cash().getCashEntries(banka).first().id.value();
        // A bystander in the same book, which must be the one row left afterwards.
        const qint64 other = addEntry(merkez, 10, true);
        sql().executeScript(QStringLiteral("DELETE FROM activity_log"));

        db().cash().deleteCash(named == 0 ? outId : inId);

        EXPECT_EQ(count(QStringLiteral("cash_entries")), 1) << "named half " << named;
        EXPECT_EQ(db().cash().getCashEntries(merkez).first().id, other);
        // Two rows go but one line is written, and it names the book of the half whose id was
        // passed.
        EXPECT_EQ(activityLines(),
                  (QList<LogLine>{{"Kasa hareketi silindi",
                                   named == 0 ? "Merkez · 80.50 ₺" : "Banka · 80.50 ₺"}}))
            << "named half " << named;
    }
}

TEST_F(CashQueriesTest, FailedTransferLeavesNoRowAndNoLogLine)
{
    struct Case {
        const char* step;
        QString trigger;
    };
    // The condition isIncome = 1 picks out the incoming half. The first trigger therefore strikes
    // when the outgoing row is already inserted, and the second when both rows exist and the
    // incoming one is being given its link.
    const Case cases[] = {
        {"second half",
         "CREATE TRIGGER fail BEFORE INSERT ON cash_entries WHEN NEW.isIncome = 1 "
         "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"},
        {"second link",
         "CREATE TRIGGER fail BEFORE UPDATE ON cash_entries WHEN NEW.isIncome = 1 "
         "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"},
    };
    for (const Case& c : cases) {
        sql().executeScript(c.trigger);
        EXPECT_THROW(db().cash().insertVirman(merkez, QString(), banka, 1000, 250), DatabaseError)
            << c.step;
        // No half may remain: a lone expense would lower one book's balance without raising the
        // other's.
        EXPECT_EQ(count(QStringLiteral("cash_entries")), 0) << c.step;
        EXPECT_TRUE(activityLines().isEmpty()) << c.step;
        // The next case creates a trigger of the same name, and the closing transfer needs the
        // table free of it.
        sql().executeScript(QStringLiteral("DROP TRIGGER fail"));
    }
    // The connection is usable afterwards: no transaction was left open.
    db().cash().insertVirman(merkez, QString(), banka, 1000, 250);
    EXPECT_EQ(count(QStringLiteral("cash_entries")), 2);
}

// The change is stored when its log line fails: reporting a failure would make the user book
// the same transfer again.
TEST_F(CashQueriesTest, CommittedWriteSurvivesAFailingLogLine)
{
    struct Case {
        const char* name;
        // Kept as a function so that it runs after the table is reset and the recorder and warning
        // log are in place.
        std::function<void()> operation;
        int entries;         // cash entries afterwards, the one made beforehand included
        int failedLines;     // log lines that could not be written
        QStringList tables;  // announced as changed
    };
    const Case cases[] = {
        {"a transfer",
         [this] { db().cash().insertVirman(merkez, {}, banka, 1000, 250); },
         3,
         2,
         {"cash_entries"}},
        {"an entry",
         [this] { db().cash().insertCash(CashEntry(merkez, 10, true, {})); },
         2,
         1,
         {"cash_entries"}},
        {"an entry with its movement",
         [this] {
             db().cash().insertCashWithCariLink(CariHareketTuru::odeme,
                                                CashEntry(merkez, 10, true, {}), 1);
         },
         2,
         1,
         {"cari_hareketleri", "cash_entries"}},
        {"a deletion",
         [this] { db().cash().deleteCash(db().cash().getCashEntries(merkez).first().id.value()); },
         0,
         1,
         {"cash_entries"}},
    };
    // The linked entry below books a movement for person 1.
    DbProbe::addRows(QStringLiteral("employees"), {1});
    sql().executeScript(
        QStringLiteral("CREATE TRIGGER nolog BEFORE INSERT ON activity_log "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sql().executeScript(
            QStringLiteral("DELETE FROM cash_entries; DELETE FROM cari_hareketleri"));
        // This is the entry counted beforehand. A transfer thus ends with 1 + 2 = 3 entries, and
        // the deletion case, which removes this very entry, with 0.
        addEntry(merkez, 5, false);
        // Created after the set-up, so the reset and the prepared entry aren't part of what it is
        // meant to record.
        const ChangeRecorder recorder;
        const WarningLog warnings;
        EXPECT_NO_THROW(c.operation());
        EXPECT_EQ(count(QStringLiteral("cash_entries")), c.entries);
        EXPECT_TRUE(activityLines().isEmpty());
        // One warning for each line that failed: a transfer tries two lines, the other operations
        // one.
        EXPECT_EQ(warnings.messages().size(), c.failedLines);
        for (const QString& warning : warnings.messages()) {
            EXPECT_TRUE(warning.startsWith(QStringLiteral("Etkinlik kaydı yazılamadı")))
                << warning.toStdString();
        }
        // The outer list has a single element, so an operation must announce its tables once and
        // together. Two inserts into cash_entries still name it once.
        EXPECT_EQ(recorder.tables(), QList<QStringList>{c.tables});
    }
}

// Incomes add and expenses subtract: 100 + 40 - 30 gives 110. A book without entries has no key at
// all, and entries whose book is gone are still summed under its old id.
TEST_F(CashQueriesTest, BalancesTable)
{
    struct Entry {
        int book;  // 0 Merkez, 1 Banka, 2 a deleted book
        double amount;
        bool income;
    };
    struct Case {
        const char* name;
        QList<Entry> entries;
        QMap<int, double> expected;
    };
    const Case cases[] = {
        {"no entries", {}, {}},
        {"two incomes and an expense", {{0, 100, true}, {0, 40, true}, {0, 30, false}}, {{0, 110}}},
        {"only expenses", {{1, 20.25, false}, {1, 0.5, false}}, {{1, -20.75}}},
        {"cents add up exactly", {{0, 0.1, true}, {0, 0.2, true}, {0, 0.3, false}}, {{0, 0}}},
        {"two books", {{0, 100, true}, {1, 50, false}}, {{0, 100}, {1, -50}}},
        {"an entry of a deleted book keeps its key", {{2, 70, true}}, {{2, 70}}},
    };
    // No book has id 999; the raw insert stores the entry regardless.
    const qint64 ids[] = {merkez, banka, 999};
    for (const Case& c : cases) {
        sql().executeScript(QStringLiteral("DELETE FROM cash_entries"));
        for (const Entry& e : c.entries)
            addEntry(ids[e.book], e.amount, e.income);
        QMap<qint64, double> expected;
        for (auto it = c.expected.begin(); it != c.expected.end(); ++it) {
            expected.insert(ids[it.key()], it.value());
        }
        const QMap<qint64, double> balances = db().cash().cashBookBalances();
        // The keys are compared first, because value() returns 0 for a missing key and would hide
        // a lost book whose balance should be 0.
        ASSERT_EQ(balances.keys(), expected.keys()) << c.name;
        for (auto it = expected.begin(); it != expected.end(); ++it) {
            // Decimal fractions aren't exact as doubles: 0.1 + 0.2 - 0.3 comes to about 5.6e-17 in
            // plain double arithmetic, hence the tolerance.
            EXPECT_NEAR(balances.value(it.key()), it.value(), 1e-9) << c.name;
        }
    }
}

// A file written before books were bounded: a sum past qint64 is held at its end, never wrapped
// into a balance of the other sign.
TEST_F(CashQueriesTest, ABalancePastQint64IsHeldNotWrapped)
{
    {
        // One transaction around all the inserts, as SQLite would otherwise commit each of the
        // 9300 rows separately.
        SqlTransaction transaction(sql());
        // 9300 entries of 1e13 make 9.3e16, or 9.3e18 hundredths, while a qint64 ends near
        // 9.22e18. They go in raw because insertCash() refuses to take a book's total beyond 1e13.
        for (int i = 0; i < 9300; ++i) {
            addEntry(merkez, 1e13, true);
        }
        transaction.commit();
    }
    // A sum held at the end of the range reads as about 9.22e16 and passes; a wrapped one would be
    // negative.
    EXPECT_GT(db().cash().cashBookBalances().value(merkez), 9e16);
}

// Every write that books money into a book, the program's own bookings included, is refused
// once the book's incomes or its expenses would add up past what Money holds; the file stays
// as it was.
TEST_F(CashQueriesTest, NoWriteTakesABooksTotalPastMoney)
{
    const qint64 full = db().cash().insertCashBook(CashBook(QStringLiteral("Dolu")));
    // The lambda is called on the spot to build the row. The id has to be in the map, as update()
    // is given nothing else that says which book to change.
    sql().update(QStringLiteral("cash_books"), [&] {
        CashBook bank(QStringLiteral("Dolu"));
        bank.id = full;
        bank.isBank = true;
        return bank.toMap();
    }());
    // Puts 1e13 on each side, which is still accepted. The balance is then 0, so the refusals
    // below come from the totals of incomes and expenses, each taken alone, and not from the
    // balance.
    for (const bool income : {true, false}) {
        db().cash().insertCash(CashEntry(full, 1e13, income, QStringLiteral("Sınırda")));
    }
    const qint64 person =
        *db().persons()
             .insertEmployee(Employee(QStringLiteral("Ali"), QStringLiteral("musteri")))
             .id;
    // Sits in the other book, ready to be moved into the full one.
    const qint64 mine = db().cash().insertCash(CashEntry(merkez, 10, true, QStringLiteral("Ufak")));
    // The request, the material, the cheque, the rule and the service are stored before the first
    // dump. Storing them books nothing into the full book; it is the later step on each that
    // would.
    OnayTalebi expense(QStringLiteral("Yakıt"), person, OnayTuru::harcama);
    expense.amount = 5;
    const qint64 request = *db().approvals().insertOnayTalebi(expense).id;
    StokMalzeme material(QStringLiteral("Filtre"));
    const qint64 materialId = *db().stock().insertStokMalzeme(material).id;
    const qint64 paper = *db().cari()
                              .insertCekSenet(CekSenet(CekSenetYon::alinan, CekSenetTuru::cek,
                                                       person, 5, 0, QString(), QString()))
                              .id;
    // The start date lies in January 2020, so the start-up run further down finds months that are
    // due.
    db().cari().insertRecurringRule(RecurringRule(
        QStringLiteral("Kira"), 5, true, full, QStringLiteral("Kira"), 1,
        QDateTime(QDate(2020, 1, 1), QTime()).toMSecsSinceEpoch(), std::nullopt, QString()));
    ServisTalebi servis(person);
    const qint64 service = *db().service().insertServisTalebi(servis).id;

    // Each write would bring money into or out of the full book by a different route, and even
    // 0.01 is too much on either side.
    const std::pair<const char*, std::function<void()>> writes[] = {
        {"an income", [&] { db().cash().insertCash(CashEntry(full, 0.01, true, {})); }},
        {"an expense", [&] { db().cash().insertCash(CashEntry(full, 0.01, false, {})); }},
        {"a person's payment",
         [&] {
             db().cash().insertCashWithCariLink(CariHareketTuru::odeme,
                                                CashEntry(full, 1, true, {}), person);
         }},
        {"an entry moved into the book",
         [&] {
             CashEntry moved = entryById(mine);
             moved.bookId = full;
             db().cash().updateCash(moved);
         }},
        {"an entry grown in the book",
         [&] {
             // The move above was refused, so the entry is still 10 in merkez. This write changes
             // both its amount and its book.
             CashEntry grown = entryById(mine);
             grown.amount = 1e13;
             grown.bookId = full;
             db().cash().updateCashWithCariLink(grown);
         }},
        {"a transfer into the book",
         [&] { db().cash().insertVirman(merkez, QString(), full, 1000, 1); }},
        {"a transfer out of the book",
         [&] { db().cash().insertVirman(full, QString(), merkez, 1000, 1); }},
        {"an approved expense",
         [&] {
             // Approving the expense would book its 5 into the full book; when that is refused,
             // the request must remain undecided.
             db().approvals().decideOnayTalebi(request, OnayDurumu::onaylandi, full, std::nullopt);
         }},
        {"a quick sale",
         [&] {
             // A sale writes more than its cash entry, so the refusal has to undo the sale and its
             // item as well.
             Satis sale;
             sale.cashBookId = full;
             sale.totalAmount = 5;
             db().trade().insertSatis(sale, {SatisKalemi(materialId, 1, 5)});
         }},
        {"a service paid in cash",
         [&] { db().service().tamamlaServisTalebi(service, full, SatisOdemeTuru::nakit, 5); }},
        {"a cheque collected",
         [&] { db().cari().changeCekSenetStatus(paper, CekSenetDurumu::tahsilEdildi, full); }},
    };
    const QString pastMoney = QStringLiteral(
        "Bu kayıtla kasanın gelir ya da gider toplamı programın tutabileceği en büyük tutarı "
        "aşar.");
    for (const auto& [name, write] : writes) {
        // A dump taken before and after shows more than a count of cash entries would, such as a
        // changed status or amount.
        const QString before = DbProbe::dump();
        // Caught by hand because the message is checked too. An exception of another type isn't
        // caught here and fails the test.
        try {
            write();
            // Reached only when the write went through without throwing.
            ADD_FAILURE() << name << ": taken";
        } catch (const InvalidInputError& refused) {
            EXPECT_EQ(refused.message(), pastMoney) << name;
        }
        EXPECT_EQ(DbProbe::dump(), before) << name;
    }
    // A monthly rule into the book is left unposted and named, as one whose book is gone.
    const QString before = DbProbe::dump();
    // Here the refusal doesn't reach the caller as an exception: the run goes on, counts nothing
    // as posted and reports the rule's title with the same message.
    const RecurringRuleService::Run run = RecurringRuleService::processOnStartup();
    EXPECT_EQ(run.posted, 0);
    EXPECT_EQ(run.skipped, QStringList{QStringLiteral("Kira: ") + pastMoney});
    EXPECT_EQ(DbProbe::dump(), before);
    // Below the bound the same book takes money again once some has gone out of its totals.
    sql().executeScript(
        QStringLiteral("UPDATE cash_entries SET amount = 9999999999999.99 "
                       "WHERE note = 'Sınırda' AND isIncome = 1"));
    // 9999999999999.99 + 0.01 is exactly 1e13, so a total that lands on the bound is accepted and
    // only one beyond it is refused.
    EXPECT_NO_THROW(db().cash().insertCash(CashEntry(full, 0.01, true, {})));
}

// The direction picks the title, and the details hold the book's name, the amount with two
// decimals and no digit grouping, and the note. An empty note drops the last part with its
// separator, but a single blank is kept.
TEST_F(CashQueriesTest, InsertCashLogsBookAmountAndNote)
{
    struct Case {
        qint64 book;
        double amount;
        bool income;
        QString note;
        LogLine line;
    };
    const Case cases[] = {
        {merkez,
         1500,
         true,
         "Avans iadesi",
         {"Kasa geliri eklendi", "Merkez · 1500.00 ₺ · Avans iadesi"}},
        {banka, 12.5, false, "", {"Kasa gideri eklendi", "Banka · 12.50 ₺"}},
        {banka, 1234567.8, false, " ", {"Kasa gideri eklendi", "Banka · 1234567.80 ₺ ·  "}},
    };
    for (const Case& c : cases) {
        sql().executeScript(QStringLiteral("DELETE FROM activity_log"));
        const qint64 id = db().cash().insertCash(CashEntry(c.book, c.amount, c.income, c.note));
        // The note is stored as given, with blanks neither trimmed nor replaced.
        EXPECT_EQ(entryById(id).note, c.note);
        EXPECT_EQ(activityLines(), QList<LogLine>{c.line}) << qPrintable(c.note);
    }
    // An entry into a book that is not there is refused, with no row and no line.
    sql().executeScript(QStringLiteral("DELETE FROM activity_log"));
    // Unlike the raw insert in addEntry(), insertCash() checks that the book exists.
    EXPECT_THROW(db().cash().insertCash(CashEntry(4242, 5, true, QStringLiteral("x"))),
                 MissingRecordError);
    EXPECT_TRUE(db().cash().getCashEntries(4242).isEmpty());
    EXPECT_TRUE(activityLines().isEmpty());
}

TEST_F(CashQueriesTest, EntryOfADeletedBookIsLoggedAsUnknownBook)
{
    const qint64 id = addEntry(merkez, 40, false);
    // Removes the book row alone. deleteCashBook() would take the entry with it and leave nothing
    // to test.
    sql().deleteById(QStringLiteral("cash_books"), merkez);
    // The entry can still be deleted without its book; the log line then uses "Bilinmeyen kasa" as
    // the name.
    db().cash().deleteCash(id);
    EXPECT_EQ(activityLines(),
              (QList<LogLine>{{"Kasa hareketi silindi", "Bilinmeyen kasa · 40.00 ₺"}}));
    EXPECT_THROW(db().cash().deleteCash(id), RecordGoneError);  // already gone: no second line
    EXPECT_EQ(activityLines().size(), 1);
}

TEST_F(CashQueriesTest, EntryWithCariLinkWritesBothOrNothing)
{
    const qint64 person =
        sql().insert(QStringLiteral("employees"),
                     Employee(QStringLiteral("Örnek Kişi"), QStringLiteral("musteri")).toMap());
    // Project 7 and the faturalar row 3 are added because the entry and its movement refer to
    // them.
    DbProbe::addRows(QStringLiteral("projects"), {7});
    sql().execute(
        QStringLiteral("INSERT INTO faturalar (id, projectId, amount, date, createdAt) "
                       "VALUES (3, 7, 400, 0, 0)"));
    CashEntry entry(merkez, 400, true, QStringLiteral("Tahsilat"));
    entry.ts = 1710000000000;
    entry.projectId = 7;
    // The last two arguments, 12 and 3, end up as the movement's documentId and faturaId.
    const qint64 cashId =
        db().cash().insertCashWithCariLink(CariHareketTuru::odeme, entry, person, 12, 3);

    const auto hareket = db().cari().getCariHareketByCashEntryId(cashId);
    ASSERT_TRUE(hareket.has_value());
    // The movement takes its amount, time, note and project from the cash entry, and its person,
    // type, document and fatura from the call. Its due date stays empty.
    EXPECT_EQ(hareket->employeeId, person);
    EXPECT_EQ(hareket->tur, CariHareketTuru::odeme);
    EXPECT_EQ(hareket->amount, 400);
    EXPECT_EQ(hareket->ts, 1710000000000);
    EXPECT_EQ(hareket->note, QStringLiteral("Tahsilat"));
    EXPECT_EQ(hareket->projectId, 7);
    EXPECT_EQ(hareket->documentId, 12);
    EXPECT_EQ(hareket->faturaId, 3);
    EXPECT_FALSE(hareket->dueDate.has_value());
    // One line for the pair: the cash entry is logged and the movement isn't.
    EXPECT_EQ(activityLines(),
              (QList<LogLine>{{"Kasa geliri eklendi", "Merkez · 400.00 ₺ · Tahsilat"}}));

    sql().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE INSERT ON cari_hareketleri "
                       "BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"));
    // The movement carries the entry's id, so the entry is written first. When the movement's
    // insert is aborted, that entry must be rolled back, which leaves the count at the 1 from
    // before.
    EXPECT_THROW(db().cash().insertCashWithCariLink(CariHareketTuru::odeme, entry, person),
                 DatabaseError);
    EXPECT_EQ(count(QStringLiteral("cash_entries")), 1);
    EXPECT_EQ(activityLines().size(), 1);
}

TEST_F(CashQueriesTest, DeleteWithCariLinkRemovesEntryAndEveryMovement)
{
    const qint64 person =
        sql().insert(QStringLiteral("employees"),
                     Employee(QStringLiteral("Ayşe"), QStringLiteral("tedarikci")).toMap());
    const qint64 cashId = db().cash().insertCashWithCariLink(
        CariHareketTuru::odeme, CashEntry(merkez, 90, false, QStringLiteral("Ödeme")), person);
    // A second movement tied to the same entry, so a deletion that stopped at the first match
    // would be noticed.
    CariHareket second(person, CariHareketTuru::borc, 5, QString());
    second.cashEntryId = cashId;
    sql().insert(QStringLiteral("cari_hareketleri"), second.toMap());
    sql().executeScript(QStringLiteral("DELETE FROM activity_log"));

    // A failure on the way keeps everything.
    sql().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE DELETE ON cari_hareketleri "
                       "BEGIN SELECT RAISE(ABORT, 'kilitli'); END;"));
    EXPECT_THROW(db().cash().deleteCashWithCariLink(cashId), DatabaseError);
    EXPECT_EQ(count(QStringLiteral("cash_entries")), 1);
    // The trigger aborts on a movement, so whatever was removed before it has to come back as
    // well.
    EXPECT_EQ(count(QStringLiteral("cari_hareketleri")), 2);
    EXPECT_TRUE(activityLines().isEmpty());
    sql().executeScript(QStringLiteral("DROP TRIGGER fail"));

    db().cash().deleteCashWithCariLink(cashId);
    EXPECT_EQ(count(QStringLiteral("cash_entries")), 0);
    EXPECT_EQ(count(QStringLiteral("cari_hareketleri")), 0);
    // One line for the cash entry, however many movements went with it.
    EXPECT_EQ(activityLines(), (QList<LogLine>{{"Kasa hareketi silindi", "Merkez · 90.00 ₺"}}));
}

// The plain calls touch cash_entries alone, so afterwards the entry and its movement may differ:
// 95 in the book against 90 on the person's account. Code that must keep both in step uses the
// calls ending in WithCariLink.
TEST_F(CashQueriesTest, PlainDeleteAndUpdateLeaveTheLinkedMovement)
{
    const qint64 person =
        sql().insert(QStringLiteral("employees"),
                     Employee(QStringLiteral("Ayşe"), QStringLiteral("musteri")).toMap());
    const qint64 cashId = db().cash().insertCashWithCariLink(
        CariHareketTuru::odeme, CashEntry(merkez, 90, true, QString()), person);
    sql().executeScript(QStringLiteral("DELETE FROM activity_log"));

    CashEntry changed = entryById(cashId);
    changed.amount = 95;
    db().cash().updateCash(changed);
    EXPECT_EQ(entryById(cashId).amount, 95);
    EXPECT_EQ(db().cari().getCariHareketByCashEntryId(cashId)->amount, 90);
    EXPECT_TRUE(activityLines().isEmpty());

    // Leaves the movement in place, where deleteCashWithCariLink() would remove it too.
    db().cash().deleteCash(cashId);
    EXPECT_EQ(count(QStringLiteral("cash_entries")), 0);
    EXPECT_EQ(count(QStringLiteral("cari_hareketleri")), 1);
}

TEST_F(CashQueriesTest, DeletingABookTakesItsEntriesAndReceiptsAtOnce)
{
    // Puts one entry in each book. With the income of 10 below, that makes the 3 entries counted
    // after the failed deletion.
    db().cash().insertVirman(merkez, QString(), banka, 1000, 60);
    addEntry(merkez, 10, true);
    db().cash().insertReceipt(Receipt(merkez, QStringLiteral("/tmp/a.jpg")));
    db().cash().insertReceipt(Receipt(banka, QStringLiteral("/tmp/b.jpg")));
    sql().executeScript(QStringLiteral("DELETE FROM activity_log"));

    sql().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE DELETE ON cash_books "
                       "BEGIN SELECT RAISE(ABORT, 'kilitli'); END;"));
    // The trigger blocks the book's own row. Entries and receipts must all still be there, or the
    // book would survive with its contents gone.
    EXPECT_THROW(db().cash().deleteCashBook(merkez), DatabaseError);
    EXPECT_EQ(count(QStringLiteral("cash_entries")), 3);
    EXPECT_EQ(count(QStringLiteral("receipts")), 2);
    sql().executeScript(QStringLiteral("DROP TRIGGER fail"));

    db().cash().deleteCashBook(merkez);
    EXPECT_EQ(db().cash().getCashBooks().size(), 1);
    EXPECT_TRUE(db().cash().getCashEntries(merkez).isEmpty());
    EXPECT_TRUE(db().cash().getReceipts(merkez).isEmpty());
    // The other half of the transfer stays in its own book.
    EXPECT_EQ(db().cash().getCashEntries(banka).size(), 1);
    EXPECT_EQ(db().cash().getReceipts(banka).size(), 1);
    // Neither the book nor the entries removed with it are logged.
    EXPECT_TRUE(activityLines().isEmpty());
}

TEST_F(CashQueriesTest, ListsComeInTheirOrder)
{
    // Inserted first with the latest time, so id order alone would be wrong. The two entries at
    // 1000 are then told apart by id.
    const qint64 late = addEntry(merkez, 1, true, 3000);
    const qint64 earlyA = addEntry(merkez, 2, true, 1000);
    const qint64 earlyB = addEntry(merkez, 3, true, 1000);
    addEntry(banka, 4, true, 500);
    QList<qint64> ids;
    for (const CashEntry& e : db().cash().getCashEntries(merkez))
        ids.append(e.id.value());
    EXPECT_EQ(ids, (QList<qint64>{earlyA, earlyB, late}));

    DbProbe::addRows(QStringLiteral("projects"), {5});
    CashEntry tagged(banka, 8, false, QString());
    tagged.projectId = 5;
    tagged.ts = 10;
    const qint64 taggedId = db().cash().insertCash(tagged);
    // The project list isn't tied to one book, and it leaves out the four untagged entries.
    // first() below needs the list not to be empty.
    ASSERT_EQ(db().cash().getCashEntriesByProject(5).size(), 1);
    EXPECT_EQ(db().cash().getCashEntriesByProject(5).first().id, taggedId);

    CashBook first = db().cash().getCashBooks().first();
    EXPECT_EQ(first.name, QStringLiteral("Merkez"));
    first.isBank = true;
    first.bankName = QStringLiteral("Ziraat");
    db().cash().updateCashBook(first);
    // The whole book is compared, so a field lost in the update would show, not just the bank
    // fields.
    EXPECT_EQ(db().cash().getCashBooks().first(), first);

    Receipt older(merkez, QStringLiteral("/a.jpg"));
    older.capturedAt = 100;
    Receipt newer(merkez, QStringLiteral("/b.jpg"));
    newer.capturedAt = 200;
    const qint64 olderId = db().cash().insertReceipt(older);
    const qint64 newerId = db().cash().insertReceipt(newer);
    // Receipts run the opposite way to entries: newest capture first.
    EXPECT_EQ(db().cash().getReceipts(merkez).first().id, newerId);
    EXPECT_EQ(db().cash().getReceipts(merkez).last().id, olderId);
    Receipt noted = *db().cash().getReceipt(olderId);
    noted.note = QStringLiteral("Market");
    db().cash().updateReceipt(noted);
    EXPECT_EQ(db().cash().getReceipt(olderId)->note, QStringLiteral("Market"));
    db().cash().deleteReceipt(olderId);
    EXPECT_FALSE(db().cash().getReceipt(olderId).has_value());
}

TEST_F(CashQueriesTest, BooksComeOldestFirst)
{
    // Removes the two books from the set-up, which would otherwise appear among the names.
    sql().executeScript(QStringLiteral("DELETE FROM cash_books"));
    // The oldest book is inserted last, so the order of creation times differs from the order of
    // ids.
    const std::pair<const char*, qint64> books[] = {{"Orta", 200}, {"Yeni", 300}, {"Eski", 100}};
    for (const auto& [name, createdAt] : books) {
        CashBook book{QString::fromUtf8(name)};
        book.createdAt = createdAt;
        db().cash().insertCashBook(book);
    }
    QStringList names;
    for (const CashBook& book : db().cash().getCashBooks())
        names.append(book.name);
    EXPECT_EQ(names, (QStringList{"Eski", "Orta", "Yeni"}));
}

TEST_F(CashQueriesTest, ExpensesOfASpanAndTheEntriesOfADayComeFromEveryExistingBook)
{
    addEntry(merkez, 100, false, 1000);  // the span's first moment
    addEntry(merkez, 40, true, 1500);    // an income
    addEntry(banka, 25.5, false, 2000);  // the span's last moment
    addEntry(banka, 7, false, 2001);     // just after it
    addEntry(merkez, 3, false, 999);     // just before it
    addEntry(9999, 50, false, 1500);     // a book that no longer exists
    // Both ends of the span count: 100 at 1000 and 25.5 at 2000 give 125.5. The income, the
    // expenses at 999 and 2001, and the 50 of the missing book are left out.
    EXPECT_DOUBLE_EQ(db().cash().expenseTotal(1000, 2000), 125.5);
    EXPECT_DOUBLE_EQ(db().cash().expenseTotal(5000, 6000), 0);

    // Up to but not including the end; book by book in the books' order, each by time.
    QStringList seen;
    // The end is exclusive here, unlike in expenseTotal(). An end of 2001 therefore takes in the
    // entry at 2000 and leaves out the one at 2001.
    for (const CashEntry& entry : db().cash().getCashEntriesBetween(1000, 2001)) {
        seen.append(QStringLiteral("%1@%2").arg(entry.amount).arg(entry.ts));
    }
    // Incomes are listed too. Merkez comes with both its entries before Banka, and the entry of
    // the missing book doesn't appear although its time fits.
    EXPECT_EQ(seen, (QStringList{"100@1000", "40@1500", "25.5@2000"}));
    EXPECT_TRUE(db().cash().getCashEntriesBetween(3000, 4000).isEmpty());
}
