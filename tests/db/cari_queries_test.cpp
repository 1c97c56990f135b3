/*
 * Runs the queries behind db().cari() against a database and checks the stored rows, the order of
 * lists and the lines left in activity_log. They cover account movements, reconciliations, cheques
 * and notes, and recurring rules. Tests either insert rows raw through sql(), which writes no log
 * line, or go through the query methods whose effects are under test. Since many checks compare
 * the whole log, a test that has logged something while preparing its data empties activity_log
 * before the step it examines. Atomicity is checked with a temporary SQLite trigger that aborts
 * one statement.
 */
#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "models/employee.h"
#include "support/db_probe.h"
#include "support/test_environment.h"
#include "utils/app_error.h"
#include "utils/refused_input.h"

using DbProbe::activityLines;
using DbProbe::count;
using DbProbe::LogLine;

// Each test starts with one customer and one supplier and no log lines, because both people are
// inserted raw. ReconciliationGetsItsIdAndLogLine relies on that, as it compares the whole log
// without emptying it first.
class CariQueriesTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the inserts below already use the database.
        TestEnvironment::SetUp();
        ornek = addPerson(QStringLiteral("Örnek Kişi"), QStringLiteral("musteri"));
        supplier = addPerson(QStringLiteral("Demir Ltd."), QStringLiteral("tedarikci"));
    }

    DatabaseHelper& db() { return DatabaseHelper::instance(); }
    SqliteDatabase& sql() { return db().database(); }

    qint64 addPerson(const QString& name, const QString& role)
    {
        return sql().insert(QStringLiteral("employees"), Employee(name, role).toMap());
    }

    // A movement stored without a log line.
    qint64 addMovement(qint64 person, CariHareketTuru tur, double amount, qint64 ts = 1000,
                       std::optional<qint64> projectId = {})
    {
        // The constructor takes no time, so ts is set afterwards. With the fixed default of 1000,
        // movements tie on time unless a test passes its own value.
        CariHareket h(person, tur, amount, QString());
        h.ts = ts;
        h.projectId = projectId;
        return sql().insert(QStringLiteral("cari_hareketleri"), h.toMap());
    }

    qint64 ornek = 0;
    qint64 supplier = 0;
};

// The whole map is compared, so a person without movements must be absent from it, while one whose
// movements cancel out must be present with 0. A borc adds and an odeme subtracts: 1000 - 400
// gives 600, and a lone payment of 50 gives -50.
TEST_F(CariQueriesTest, BalancesTable)
{
    struct Move {
        int person;  // 0 the customer, 1 the supplier
        CariHareketTuru tur;
        double amount;
    };
    struct Case {
        const char* name;
        QList<Move> moves;
        // Keyed by the same 0 or 1 as Move::person, because the row ids are known only at run
        // time.
        QMap<int, double> expected;
    };
    const Case cases[] = {
        {"nothing", {}, {}},
        {"debt and collection",
         {{0, CariHareketTuru::borc, 1000}, {0, CariHareketTuru::odeme, 400}},
         {{0, 600}}},
        {"only a payment", {{1, CariHareketTuru::odeme, 50}}, {{1, -50}}},
        {"both accounts",
         {{0, CariHareketTuru::borc, 10.25},
          {1, CariHareketTuru::borc, 3},
          {1, CariHareketTuru::odeme, 3}},
         {{0, 10.25}, {1, 0}}},
    };
    const qint64 ids[] = {ornek, supplier};
    for (const Case& c : cases) {
        sql().executeScript(QStringLiteral("DELETE FROM cari_hareketleri"));
        for (const Move& m : c.moves)
            addMovement(ids[m.person], m.tur, m.amount);
        QMap<qint64, double> expected;
        // Turns the table's 0 and 1 into the real employee ids before comparing.
        for (auto it = c.expected.begin(); it != c.expected.end(); ++it) {
            expected.insert(ids[it.key()], it.value());
        }
        EXPECT_EQ(db().cari().cariBalances(), expected) << c.name;
    }
}

TEST_F(CariQueriesTest, MovementLogLines)
{
    struct Case {
        qint64 person;
        CariHareketTuru tur;
        double amount;
        LogLine line;
    };
    const Case cases[] = {
        {ornek, CariHareketTuru::borc, 1250.5, {"Cari borç eklendi", "Örnek Kişi · 1250.50 ₺"}},
        {supplier,
         CariHareketTuru::odeme,
         75,
         {"Cari tahsilat/ödeme eklendi", "Demir Ltd. · 75.00 ₺"}},
        {4711, CariHareketTuru::borc, 1, {"Cari borç eklendi", "Bilinmeyen kişi · 1.00 ₺"}},
    };
    for (const Case& c : cases) {
        sql().executeScript(QStringLiteral("DELETE FROM activity_log"));
        // The note is filled in so that a line which included it would fail the comparison below.
        CariHareket h(c.person, c.tur, c.amount, QStringLiteral("notu loglanmaz"));
        if (c.person == 4711) {
            // No movement is stored for a person who is not there; the line of one whose
            // person went after the commit still reads.
            EXPECT_THROW(db().cari().insertCariHareket(h), MissingRecordError);
            EXPECT_TRUE(activityLines().isEmpty());
            // Called directly, this writes the line without storing a movement. The name then
            // falls back to "Bilinmeyen kişi".
            db().cari().logCariAdded(h);
        } else {
            const qint64 id = db().cari().insertCariHareket(h);
            EXPECT_GT(id, 0);
        }
        EXPECT_EQ(activityLines(), QList<LogLine>{c.line}) << qPrintable(c.line.second);
    }
}

TEST_F(CariQueriesTest, DeletingAMovementLogsOnlyWhenItExistedAndKeepsTheCashEntry)
{
    const qint64 book = db().cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
    const qint64 cashId = db().cash().insertCashWithCariLink(
        CariHareketTuru::odeme, CashEntry(book, 300, true, QString()), ornek);
    // The linked insert returns the id of the cash entry, so the movement has to be looked up
    // through it.
    const qint64 hareketId = db().cari().getCariHareketByCashEntryId(cashId)->id.value();
    // The linked insert has logged a line of its own, which would spoil the exact comparison after
    // the deletion.
    sql().executeScript(QStringLiteral("DELETE FROM activity_log"));

    db().cari().deleteCariHareket(hareketId);
    EXPECT_EQ(count(QStringLiteral("cari_hareketleri")), 0);
    // Deletion goes one way here: the movement disappears and the cash entry that came with it
    // stays.
    EXPECT_EQ(count(QStringLiteral("cash_entries")), 1);
    EXPECT_EQ(activityLines(), (QList<LogLine>{{"Cari hareket silindi", "Örnek Kişi · 300.00 ₺"}}));
    EXPECT_THROW(db().cari().deleteCariHareket(hareketId), RecordGoneError);
    EXPECT_EQ(activityLines().size(), 1);
}

TEST_F(CariQueriesTest, DeleteByCashEntryRemovesEveryMovementAndLogsNothing)
{
    for (int i = 0; i < 3; ++i) {
        CariHareket h(ornek, CariHareketTuru::odeme, 10 + i, QString());
        // This test stores no cash entry 77. The raw insert keeps the number as given, and the
        // deletion matches on that column alone.
        h.cashEntryId = 77;
        sql().insert(QStringLiteral("cari_hareketleri"), h.toMap());
    }
    // Has no cashEntryId, so it must survive the deletion.
    const qint64 unrelated = addMovement(ornek, CariHareketTuru::borc, 5);
    db().cari().deleteCariHareketByCashEntryId(77);
    const QList<CariHareket> left = db().cari().getAllCariHareketler();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.first().id, unrelated);
    EXPECT_TRUE(activityLines().isEmpty());
}

TEST_F(CariQueriesTest, UpdateChangesTheRowAloneWithoutALogLine)
{
    const qint64 id = addMovement(ornek, CariHareketTuru::borc, 100, 2000);
    // Reading the row back gives an object that carries its id and its stored fields, which the
    // update needs to find and rewrite the row.
    CariHareket h = db().cari().getCariHareketler(ornek).first();
    h.amount = 150;
    h.dueDate = 3000;
    db().cari().updateCariHareket(h);
    // Comparing whole objects also shows a field that the update changed or dropped by mistake.
    EXPECT_EQ(db().cari().getCariHareketler(ornek).first(), h);
    EXPECT_EQ(h.id, id);
    EXPECT_TRUE(activityLines().isEmpty());
}

TEST_F(CariQueriesTest, MovementListsComeInTimeThenIdOrder)
{
    // The latest movement is inserted first, so plain id order would put it in front. The two
    // movements at 1000 then need the id to settle their tie.
    const qint64 late = addMovement(ornek, CariHareketTuru::borc, 1, 3000, 9);
    const qint64 earlyA = addMovement(ornek, CariHareketTuru::borc, 2, 1000, 9);
    const qint64 earlyB = addMovement(ornek, CariHareketTuru::odeme, 3, 1000);
    addMovement(supplier, CariHareketTuru::borc, 4, 500, 9);
    QList<qint64> ids;
    for (const CariHareket& h : db().cari().getCariHareketler(ornek))
        ids.append(h.id.value());
    EXPECT_EQ(ids, (QList<qint64>{earlyA, earlyB, late}));
    // Movements of project 9 come from both people: late, earlyA and the supplier's. The
    // supplier's is first because its time is 500. earlyB has no project and is left out.
    EXPECT_EQ(db().cari().getCariHareketlerByProject(9).size(), 3);
    EXPECT_EQ(db().cari().getCariHareketlerByProject(9).first().employeeId, supplier);
    EXPECT_EQ(db().cari().getAllCariHareketler().size(), 4);
    // No movement carries a cash entry id here, and the lookup answers with an empty optional
    // instead of throwing.
    EXPECT_FALSE(db().cari().getCariHareketByCashEntryId(1).has_value());
}

// Only odeme movements of the project asked for count. In the last case the borc at 1720000000000
// is newer, yet the answer is the payment at 1710000000000.
TEST_F(CariQueriesTest, LatestCollectionOfAProject)
{
    struct Case {
        const char* name;
        QList<std::tuple<CariHareketTuru, qint64, qint64>> moves;  // type, time, project
        std::optional<qint64> expected;
    };
    const Case cases[] = {
        {"nothing", {}, std::nullopt},
        {"only debts", {{CariHareketTuru::borc, 5000, 1}}, std::nullopt},
        {"payments of another project", {{CariHareketTuru::odeme, 5000, 2}}, std::nullopt},
        {"latest payment wins",
         {{CariHareketTuru::odeme, 1700000000000, 1},
          {CariHareketTuru::odeme, 1710000000000, 1},
          {CariHareketTuru::borc, 1720000000000, 1}},
         1710000000000},
    };
    for (const Case& c : cases) {
        sql().executeScript(QStringLiteral("DELETE FROM cari_hareketleri"));
        for (const auto& [tur, ts, project] : c.moves)
            addMovement(ornek, tur, 10, ts, project);
        const auto latest = db().cari().getSonTahsilatTarihi(1);
        // Must hold before *c.expected is read below, so a mismatch ends the test here.
        ASSERT_EQ(latest.has_value(), c.expected.has_value()) << c.name;
        if (latest) {
            EXPECT_EQ(latest->toMSecsSinceEpoch(), *c.expected) << c.name;
            // Milliseconds since the epoch are the same in any time zone, so the comparison above
            // can't tell whether the result is in local time.
            EXPECT_EQ(latest->timeSpec(), Qt::LocalTime) << c.name;
        }
    }
}

TEST_F(CariQueriesTest, ReconciliationGetsItsIdAndLogLine)
{
    // The id is read from the returned object, as the argument is a temporary.
    const CariMutabakat stored = db().cari().insertMutabakat(
        CariMutabakat(ornek, 1700000000000, 600, MutabakatYontemi::ePosta, QString()));
    ASSERT_TRUE(stored.id.has_value());
    EXPECT_EQ(activityLines(),
              (QList<LogLine>{{"Cari mutabakat kaydedildi", "Örnek Kişi · 600.00 ₺ · E-posta"}}));

    const CariMutabakat older = db().cari().insertMutabakat(
        CariMutabakat(ornek, 1600000000000, -20, MutabakatYontemi::yazili, QString()));
    // Has the same time as the first record but a higher id, which lets the list below show how
    // ties are settled.
    const CariMutabakat sameDay = db().cari().insertMutabakat(
        CariMutabakat(ornek, 1700000000000, 0, MutabakatYontemi::telefon, QString()));
    const CariMutabakat first = db().cari().insertMutabakat(
        CariMutabakat(supplier, 1, 0, MutabakatYontemi::diger, QString()));
    EXPECT_EQ(activityLines().at(1).second,
              QStringLiteral("Örnek Kişi · -20.00 ₺ · Yazılı (imzalı)"));

    QList<qint64> ids;
    for (const CariMutabakat& m : db().cari().getMutabakatlar(ornek))
        ids.append(m.id.value());
    // Newest first, and on equal times the higher id first: sameDay and stored share
    // 1700000000000, and older follows although it was inserted after stored.
    EXPECT_EQ(ids, (QList<qint64>{sameDay.id.value(), stored.id.value(), older.id.value()}));
    EXPECT_EQ(db().cari().getAllMutabakatlar().size(), 4);
    QList<qint64> allIds;
    for (const CariMutabakat& m : db().cari().getAllMutabakatlar())
        allIds.append(m.id.value());
    // The same order holds across people. The supplier's record was inserted last but has time 1,
    // so it comes at the end.
    EXPECT_EQ(allIds, (QList<qint64>{sameDay.id.value(), stored.id.value(), older.id.value(),
                                     first.id.value()}));
    db().cari().deleteMutabakat(stored.id.value());
    EXPECT_EQ(db().cari().getMutabakatlar(ornek).size(), 2);
}

TEST_F(CariQueriesTest, DeletingAChequeTakesItsCashEntryInOneStep)
{
    const qint64 book = db().cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
    CekSenet collected(CekSenetYon::alinan, CekSenetTuru::cek, ornek, 900, 1700000000000,
                       QStringLiteral("Ziraat 123"), QString());
    collected.status = CekSenetDurumu::tahsilEdildi;
    collected.bookId = book;
    // The entry is stored before the cheque because the cheque has to carry its id. Status and
    // book are set before settlementEntry() is called, as it takes no arguments and works from the
    // object.
    collected.cashEntryId = db().cash().insertCash(collected.settlementEntry());
    collected = db().cari().insertCekSenet(collected);
    // Has no cash entry, which covers a deletion with nothing else to remove.
    const CekSenet plain = db().cari().insertCekSenet(
        CekSenet(CekSenetYon::verilen, CekSenetTuru::senet, supplier, 100, 1600000000000, {}, {}));
    EXPECT_EQ(db().cash().cashBookBalances().value(book), 900);
    sql().executeScript(QStringLiteral("DELETE FROM activity_log"));

    sql().executeScript(
        QStringLiteral("CREATE TRIGGER fail BEFORE DELETE ON cek_senet "
                       "BEGIN SELECT RAISE(ABORT, 'kilitli'); END;"));
    EXPECT_THROW(db().cari().deleteCekSenet(collected.id.value()), DatabaseError);
    // The cheque row couldn't be deleted, so its cash entry must still be there; otherwise the
    // book would lose 900 while the cheque stayed marked as collected.
    EXPECT_EQ(count(QStringLiteral("cash_entries")), 1);
    sql().executeScript(QStringLiteral("DROP TRIGGER fail"));

    db().cari().deleteCekSenet(collected.id.value());
    // cashBookBalances() has no key for a book without entries, so a missing key shows that the
    // 900 entry went with the cheque.
    EXPECT_FALSE(db().cash().cashBookBalances().contains(book));
    db().cari().deleteCekSenet(plain.id.value());
    EXPECT_TRUE(db().cari().getCekSenetler().isEmpty());
    EXPECT_TRUE(activityLines().isEmpty());
}

TEST_F(CariQueriesTest, ChequesComeByDueDateAndUpdate)
{
    // The later due date is inserted first, so insertion order would give the wrong list.
    const CekSenet late = db().cari().insertCekSenet(
        CekSenet(CekSenetYon::alinan, CekSenetTuru::cek, ornek, 1, 3000, {}, {}));
    const CekSenet early = db().cari().insertCekSenet(
        CekSenet(CekSenetYon::alinan, CekSenetTuru::cek, ornek, 2, 1000, {}, {}));
    QList<CekSenet> list = db().cari().getCekSenetler();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list.first(), early);
    CekSenet bounced = late;
    bounced.status = CekSenetDurumu::karsiliksiz;
    db().cari().updateCekSenet(bounced);
    EXPECT_EQ(db().cari().getCekSenetler().last(), bounced);
}

TEST_F(CariQueriesTest, RecurringRulesRoundTrip)
{
    DbProbe::addRows(QStringLiteral("cash_books"), {1});
    RecurringRule kira(QStringLiteral("Kira"), 5000, false, 1, QStringLiteral("Kira"), 5,
                       1700000000000, std::nullopt, QString());
    RecurringRule aidat(QStringLiteral("Aidat"), 300, false, 1, QString(), 1, 1700000000000,
                        1800000000000, QString());
    kira = db().cari().insertRecurringRule(kira);
    aidat = db().cari().insertRecurringRule(aidat);
    ASSERT_TRUE(kira.id.has_value());
    // kira was inserted first but is listed second, so the list doesn't follow insertion order.
    // The pair also covers an open end date beside a set one, and an empty category.
    EXPECT_EQ(db().cari().getRecurringRules(), (QList<RecurringRule>{aidat, kira}));

    kira.lastGeneratedMonth = 1701388800000;
    EXPECT_EQ(db().cari().updateRecurringRule(kira), 1);
    EXPECT_EQ(db().cari().getRecurringRules().last(), kira);
    RecurringRule missing = kira;
    missing.id = 999;
    // An update that finds no row with this id throws, so a caller can't take it for a stored
    // change.
    EXPECT_THROW(db().cari().updateRecurringRule(missing), RecordGoneError);

    db().cari().deleteRecurringRule(aidat.id.value());
    EXPECT_EQ(db().cari().getRecurringRules(), QList<RecurringRule>{kira});
}

// The lean reads keep every field netting and the cash projection look at, in table order, and
// leave the rest at their defaults.
TEST_F(CariQueriesTest, LeanReadsKeepWhatNettingAndTheProjectionUse)
{
    CariHareket debt(ornek, CariHareketTuru::borc, 1250.5, QStringLiteral("Hakediş 3"));
    debt.ts = 2000;
    debt.dueDate = 9000;
    // Set so that the check for an empty projectId below proves that the lean reads leave this
    // column out.
    debt.projectId = 7;
    sql().insert(QStringLiteral("cari_hareketleri"), debt.toMap());
    addMovement(supplier, CariHareketTuru::odeme, 40, 3000);

    const QList<CariHareket> netting = db().cari().getAllCariHareketlerForNetting();
    const QList<CariHareket> projection = db().cari().getAllCariHareketlerForProjection();
    // at(0) and at(1) below need two rows in each list, so a wrong size ends the test here.
    ASSERT_EQ(netting.size(), 2);
    ASSERT_EQ(projection.size(), 2);
    for (const QList<CariHareket>* read : {&netting, &projection}) {
        EXPECT_EQ(read->at(0).employeeId, ornek);
        EXPECT_EQ(read->at(0).ts, 2000);
        EXPECT_EQ(read->at(0).tur, CariHareketTuru::borc);
        EXPECT_EQ(read->at(0).amount, 1250.5);
        EXPECT_EQ(read->at(0).dueDate, std::optional<qint64>(9000));
        EXPECT_EQ(read->at(0).projectId, std::nullopt);
        EXPECT_EQ(read->at(1).employeeId, supplier);
        EXPECT_EQ(read->at(1).tur, CariHareketTuru::odeme);
        EXPECT_EQ(read->at(1).dueDate, std::nullopt);
    }
    // The note is where the two reads differ: netting drops it and the projection keeps it.
    EXPECT_EQ(netting.at(0).note, QString());
    EXPECT_EQ(projection.at(0).note, QStringLiteral("Hakediş 3"));
}
