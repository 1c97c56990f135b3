/*
 * Checks that the stock balances kept by triggers agree with sums made anew from the movements.
 * Each write case changes the data in one way, then expectKeptAsFresh compares the balances, the
 * stamps and the critical-level reads with reference SQL. A second set of cases checks which
 * changes must move a material's stamp. The last tests cover the upgrade of an older file, the
 * stored trigger text and a rollback. Most comparisons allow for rounding, while a few cases fix
 * exact doubles on purpose.
 */
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "db/database_helper.h"
#include "db/stock_balances.h"
#include "services/module_backup_service.h"
#include "support/schema_golden.h"
#include "support/test_environment.h"
#include "utils/app_error.h"

namespace {

DatabaseHelper& helper()
{
    return DatabaseHelper::instance();
}

SqliteDatabase& db()
{
    return helper().database();
}

// The statements the reads ran before the balances were kept: the reference.
const QString kFreshBalances = QStringLiteral(
    "SELECT malzemeId, SUM(CASE WHEN tur=0 THEN miktar ELSE -miktar END) AS bal, COUNT(*) AS n "
    "FROM stok_hareketleri GROUP BY malzemeId");
// TOTAL gives 0.0 for a material without movements, where SUM would give NULL and the comparison
// would drop the row. A level of 0 means the material is not watched.
const QString kFreshBelowCount = QStringLiteral(
    "SELECT COUNT(*) FROM stok_malzemeleri m WHERE m.criticalLevel > 0 AND "
    "(SELECT TOTAL(CASE WHEN h.tur=0 THEN h.miktar ELSE -h.miktar END) "
    "FROM stok_hareketleri h WHERE h.malzemeId = m.id) < m.criticalLevel");
// Ordered by name with the TURKCE collation, because the result is compared with the application's
// list position by position. The collation is not built into SQLite, so this has to run on a
// connection that has it.
const QString kFreshBelowList = QStringLiteral(
    "WITH levelled AS MATERIALIZED (SELECT m.*, (SELECT TOTAL(CASE WHEN h.tur=0 THEN "
    "h.miktar ELSE -h.miktar END) FROM stok_hareketleri h WHERE h.malzemeId = m.id) "
    "AS onHand FROM stok_malzemeleri m WHERE m.criticalLevel > 0) "
    "SELECT id, onHand FROM levelled WHERE onHand < criticalLevel ORDER BY name COLLATE TURKCE "
    "ASC");

// The tolerance is relative, but not below 1e-9: around 1000 it allows 1e-6, around 0.6 it allows
// 1e-9. It absorbs the rounding that comes from adding the same movements in another order.
bool near(double a, double b)
{
    return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b));
}

qint64 addMaterial(const QString& name, double criticalLevel)
{
    StokMalzeme m(name);
    m.criticalLevel = criticalLevel;
    return *helper().stock().insertStokMalzeme(m).id;
}

// The direction is cast unchecked, so a case can store a value such as 9 that the enum may not
// name.
qint64 addMovement(qint64 malzemeId, int tur, double miktar, qint64 ts = 1000)
{
    StokHareket h(malzemeId, ts, static_cast<StokHareketTuru>(tur), miktar, {});
    return *helper().stock().insertStokHareket(h).id;
}

// Changes one column by plain SQL, past the stock queries, so the triggers have to carry the
// change into the kept balance. The column name goes into the text because a placeholder cannot
// stand for a name; the value is bound.
void setColumn(qint64 movementId, const char* column, const QVariant& value)
{
    db().execute(QStringLiteral("UPDATE stok_hareketleri SET %1 = ? WHERE id = ?")
                     .arg(QLatin1String(column)),
                 {value, movementId});
}

// The kept balances against a fresh sum, and the three reads against the statements they
// replaced.
void expectKeptAsFresh(const char* when)
{
    SCOPED_TRACE(when);
    QMap<qint64, double> fresh;
    QMap<qint64, qint64> counts;
    for (const RecordMap& row : db().rows(kFreshBalances)) {
        fresh.insert(row.value(u"malzemeId").toLongLong(), row.value(u"bal").toDouble());
        counts.insert(row.value(u"malzemeId").toLongLong(), row.value(u"n").toLongLong());
    }

    const QMap<qint64, double> kept = helper().stock().stokBakiyeleri();
    // The keys must match too. A material whose last movement is gone has no group in the fresh
    // sum, so a kept row with balance 0 would fail here.
    EXPECT_EQ(kept.keys(), fresh.keys());
    for (auto it = fresh.cbegin(); it != fresh.cend(); ++it) {
        EXPECT_TRUE(near(kept.value(it.key()), it.value()))
            << "material " << it.key() << ": kept " << kept.value(it.key()) << ", fresh "
            << it.value();
    }
    const auto stamps = helper().stock().movementStamps();
    EXPECT_EQ(QList<qint64>(stamps.keyBegin(), stamps.keyEnd()).size(), fresh.size());
    for (auto it = stamps.cbegin(); it != stamps.cend(); ++it) {
        // A material missing from the fresh sums reads as 0 here, so a leftover stamp with a count
        // shows up.
        EXPECT_EQ(it->count, counts.value(it.key())) << "material " << it.key();
        EXPECT_TRUE(near(it->balance, fresh.value(it.key()))) << "material " << it.key();
    }

    EXPECT_EQ(helper().stock().countBelowCriticalLevel(), db().scalar(kFreshBelowCount).toInt());
    QList<QPair<qint64, double>> expected;
    for (const RecordMap& row : db().rows(kFreshBelowList)) {
        expected.append({row.value(u"id").toLongLong(), row.value(u"onHand").toDouble()});
    }
    const QList<StockQueries::MaterialOnHand> below = helper().stock().getBelowCriticalLevel();
    // Must stop the check on a difference in size, since the loop below indexes expected by the
    // positions of the other list.
    ASSERT_EQ(below.size(), expected.size());
    for (qsizetype i = 0; i < below.size(); ++i) {
        EXPECT_EQ(*below[i].material.id, expected[i].first);
        EXPECT_TRUE(near(below[i].onHand, expected[i].second))
            << below[i].material.name.toStdString();
    }
}

// One way of changing the stock. The name also becomes part of the test's name, so it has to be
// unique and made of letters, digits and underscores.
struct WriteCase {
    const char* name;
    std::function<void()> write;
};

// GoogleTest finds this by argument lookup and prints the name; without it, a failure would show
// the raw bytes of the struct.
void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << c.name;
}

// The lambdas run inside the test body, after the environment is set up, and not when this table
// is built. Quantities and levels are chosen so that a wrong balance often changes the below-level
// reads as well.
const WriteCase kWriteCases[] = {
    {"inserts",
     [] {
         const qint64 cement = addMaterial(QStringLiteral("Çimento"), 5);
         const qint64 sand = addMaterial(QStringLiteral("Kum"), 20);
         addMaterial(QStringLiteral("Boş"), 3);
         addMovement(cement, 0, 10);
         addMovement(cement, 1, 7);
         addMovement(sand, 0, 25);
         // Sand ends at 25 - 6 = 19, below its level of 20. Ignoring the unknown direction would
         // leave 25 and adding it 31, both above the level.
         addMovement(sand, 9, 6);  // an unknown direction subtracts like an exit
     }},
    {"quantityChanged",
     [] {
         const qint64 m = addMaterial(QStringLiteral("Demir"), 8);
         addMovement(m, 0, 10);
         const qint64 out = addMovement(m, 1, 1);
         expectKeptAsFresh("before");
         // The balance goes from 10 - 1 = 9 to 10 - 3.5 = 6.5 and so crosses the level of 8.
         setColumn(out, "miktar", 3.5);
     }},
    {"directionChanged",
     [] {
         const qint64 m = addMaterial(QStringLiteral("Tuğla"), 8);
         const qint64 in = addMovement(m, 0, 10);
         addMovement(m, 0, 1);
         // Turning an entry into an exit moves the balance by twice its quantity: from 10 + 1 = 11
         // to -10 + 1 = -9.
         setColumn(in, "tur", 1);
     }},
    {"movedToAnotherMaterial",
     [] {
         const qint64 from = addMaterial(QStringLiteral("Alçı"), 4);
         const qint64 to = addMaterial(QStringLiteral("Boya"), 4);
         const qint64 moved = addMovement(from, 0, 6);
         addMovement(to, 0, 1);
         // Both sides must change: the source loses its 6 and falls below 4, the target rises from
         // 1 to 7.
         setColumn(moved, "malzemeId", to);
     }},
    {"lastMovementMovedAway",
     [] {
         const qint64 from = addMaterial(QStringLiteral("Kireç"), 4);
         const qint64 to = addMaterial(QStringLiteral("Harç"), 4);
         // The target has no movement yet, so its balance has to be created by the move, while the
         // source's must go.
         setColumn(addMovement(from, 0, 6), "malzemeId", to);
     }},
    {"deleted",
     [] {
         const qint64 m = addMaterial(QStringLiteral("Cam"), 4);
         addMovement(m, 0, 6);
         // Removing the exit gives its quantity back: 6 - 3 = 3 is below the level, 6 is not.
         helper().stock().deleteStokHareket(addMovement(m, 1, 3));
     }},
    {"lastMovementDeleted",
     [] {
         const qint64 m = addMaterial(QStringLiteral("Vida"), 4);
         helper().stock().deleteStokHareket(addMovement(m, 0, 6));
     }},
    {"materialDeleted",
     [] {
         const qint64 kept = addMaterial(QStringLiteral("Somun"), 4);
         const qint64 gone = addMaterial(QStringLiteral("Civata"), 4);
         addMovement(kept, 0, 2);
         addMovement(gone, 0, 6);
         addMovement(gone, 1, 1);
         // The kept row must go with the material. The key comparison that follows also needs its
         // movements gone, while the 2 of the other material stays.
         helper().stock().deleteStokMalzeme(gone);
         EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM stok_bakiyeleri WHERE "
                                              "malzemeId = ?"),
                               {gone})
                       .toInt(),
                   0);
     }},
    {"saleBookedAndCancelled",
     [] {
         const qint64 cable = addMaterial(QStringLiteral("Kablo"), 99);
         // The sale leaves 100 - 2.5 = 97.5 of the cable, under 99, and 10 - 1 = 9 of the socket,
         // under 9.5, so both count as below. Cancelling brings back 100 and 10, and neither does.
         const qint64 socket = addMaterial(QStringLiteral("Priz"), 9.5);
         addMovement(cable, 0, 100);
         addMovement(socket, 0, 10);
         const qint64 book = helper().cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
         Satis sale;
         sale.cashBookId = book;
         sale.ts = 1690000000000;
         sale.totalAmount = 7.5;
         const Satis stored = helper().trade().insertSatis(
             sale, {SatisKalemi(cable, 2.5, 1.0), SatisKalemi(socket, 1, 5.0)});
         expectKeptAsFresh("booked");
         EXPECT_EQ(helper().stock().countBelowCriticalLevel(), 2);
         helper().trade().deleteSatis(*stored.id);
     }},
    {"moduleRestored",
     [] {
         const qint64 a = addMaterial(QStringLiteral("Parke"), 10);
         const qint64 b = addMaterial(QStringLiteral("Kapı"), 2);
         addMovement(a, 0, 12);
         addMovement(b, 0, 1);
         // The backup is taken with a at 12 and b at 1. The writes after it lower a to 1, delete b
         // and add a third material, so the restore has to undo a change, a deletion and an
         // insert.
         const QString path = ModuleBackupService::exportModule(QStringLiteral("stok"));
         addMovement(a, 1, 11);
         helper().stock().deleteStokMalzeme(b);
         addMaterial(QStringLiteral("Sonradan"), 1);
         expectKeptAsFresh("changed after the backup");
         // Four matches the contents of the backup: two materials and two movements.
         EXPECT_EQ(ModuleBackupService::importModule(QStringLiteral("stok"), path), 4);
         EXPECT_EQ(helper().stock().stokBakiyeleri(), (QMap<qint64, double>{{a, 12.0}, {b, 1.0}}));
         expectKeptAsFresh("restored");
         // The triggers are back after the restore.
         addMovement(b, 1, 4);
     }},
    // Summed in another order than the material index reads them, 0.1 + 0.2 + 0.3 keeps
    // 0.6000000000000001 where a fresh sum gives 0.6: a level on the kept figure must still
    // count the material as below, as the fresh sum does.
    {"keptSumAboveTheFreshOneAtTheLevel",
     [] {
         const qint64 m = addMaterial(QStringLiteral("Yalıtım"), 0.6000000000000001);
         addMovement(m, 0, 0.1, 3000);
         addMovement(m, 0, 0.2, 2000);
         addMovement(m, 0, 0.3, 1000);
         // Compared exactly, not with near: this proves that the kept figure equals the level. A
         // plain kept < level would then say no, yet the count below must be 1.
         ASSERT_EQ(helper().stock().stokBakiyeleri().value(m), 0.6000000000000001);
         EXPECT_EQ(helper().stock().countBelowCriticalLevel(), 1);
     }},
    // A deletion leaves the kept 0.1 + 0.2 - 0.1 at 0.20000000000000004, the fresh sum at 0.2.
    {"keptSumAfterADeletionAtTheLevel",
     [] {
         // The level equals the figure kept after the deletion, so comparing the two directly
         // would miss the material. The fresh sum of 0.2 lies just under it.
         const qint64 m = addMaterial(QStringLiteral("Silikon"), 0.20000000000000004);
         const qint64 first = addMovement(m, 0, 0.1);
         addMovement(m, 0, 0.2);
         helper().stock().deleteStokHareket(first);
         ASSERT_EQ(helper().stock().stokBakiyeleri().value(m), 0.20000000000000004);
         EXPECT_EQ(helper().stock().countBelowCriticalLevel(), 1);
     }},
};

class KeptBalanceAfterWrite : public TestEnvironment,
                              public ::testing::WithParamInterface<WriteCase> {};

}  // namespace

TEST_P(KeptBalanceAfterWrite, EqualsAFreshSumAndTheReadsAnswerAsBefore)
{
    GetParam().write();
    expectKeptAsFresh("after");
}

INSTANTIATE_TEST_SUITE_P(Writes, KeptBalanceAfterWrite, ::testing::ValuesIn(kWriteCases),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

// One change to a single movement, and whether the stamp entry of its material has to differ
// afterwards.
struct StampCase {
    const char* name;
    const char* column;  // null: the movement is deleted
    QVariant value;
    bool moves;
};

void PrintTo(const StampCase& c, std::ostream* os)
{
    *os << c.name;
}

// Against the starting movement of 3, sameQuantity writes the value already there, so being named
// in an UPDATE must not be enough to move the stamp. Notes and projects must not move it either.
const StampCase kStampCases[] = {
    {"quantity", "miktar", 4.0, true},
    {"direction", "tur", 1, true},
    {"date", "ts", 5000, true},
    {"unitCost", "unitCost", 12.5, true},
    {"material", "malzemeId", 2, true},
    {"deleted", nullptr, {}, true},
    {"note", "note", QStringLiteral("yeni not"), false},
    {"project", "projectId", 7, false},
    {"sameQuantity", "miktar", 3.0, false},
};

class KeptStamp : public TestEnvironment, public ::testing::WithParamInterface<StampCase> {};

}  // namespace

TEST_P(KeptStamp, MovesWithEveryChangeAValuationReads)
{
    const StampCase& c = GetParam();
    const qint64 first = addMaterial(QStringLiteral("Birinci"), 0);
    // The id is checked because the material case above moves the movement to the fixed id 2.
    ASSERT_EQ(addMaterial(QStringLiteral("İkinci"), 0), 2);
    addMovement(first, 0, 5);
    const qint64 changed = addMovement(first, 0, 3, 2000);
    // Gives the second material a stamp of its own, so the later comparison covers stamps of both
    // materials.
    addMovement(2, 0, 1);
    const auto before = helper().stock().movementStamps();

    if (c.column) {
        setColumn(changed, c.column, c.value);
    } else {
        helper().stock().deleteStokHareket(changed);
    }
    const auto after = helper().stock().movementStamps();
    // Date and unit cost leave the balance at 8 and the count at 2, so in those cases the stamp
    // itself has to show the change.
    EXPECT_EQ(after.value(first) != before.value(first), c.moves);
    if (c.moves) {
        // Never a stamp that any material had before.
        for (const auto& earlier : before) {
            // A number used before, even by the other material, could make changed movements look
            // like ones already seen.
            EXPECT_NE(after.value(first).stamp, earlier.stamp);
        }
    }
    expectKeptAsFresh(c.name);
}

INSTANTIATE_TEST_SUITE_P(Changes, KeptStamp, ::testing::ValuesIn(kStampCases),
                         [](const auto& info) { return std::string(info.param.name); });

class KeptBalanceSchemaTest : public TestEnvironment {};

// A file of the previous version with movements gets the kept balances on its first open.
TEST_F(KeptBalanceSchemaTest, AnUpgradedFileKeepsTheBalancesOfItsMovements)
{
    {
        // Writes the old layout straight into the file. The helper's connection is not asked for
        // until this block has ended, so the upgrade runs on the first db() call below.
        auto old = SqliteDatabase::open(helper().dbFilePath());
        SqlTransaction transaction(*old);
        SchemaGolden::writeLayoutOfVersion(*old, 60);
        // Material 1 sums to about 0 from 0.1 + 0.2 - 0.3, material 2 to 5 - 1.25 = 3.75, and
        // material 3 has no movements. The movement of material 9 refers to no material row.
        old->executeScript(QStringLiteral(
            "INSERT INTO stok_malzemeleri (name, criticalLevel, createdAt) VALUES "
            "('Kum', 10, 1), ('Çakıl', 2, 1), ('Boş', 1, 1);"
            "INSERT INTO stok_hareketleri (malzemeId, ts, tur, miktar, createdAt) VALUES "
            "(1, 3, 0, 0.1, 1), (1, 2, 0, 0.2, 1), (1, 1, 1, 0.3, 1), (2, 1, 0, 5, 1), "
            "(2, 2, 1, 1.25, 1), (9, 1, 0, 4, 1);"));
        transaction.commit();
    }
    EXPECT_EQ(db().userVersion(), DatabaseHelper::kSchemaVersion);
    expectKeptAsFresh("upgraded");
    EXPECT_EQ(helper().stock().stokBakiyeleri().value(2), 3.75);
    EXPECT_EQ(helper().stock().stokBakiyeleri().value(9), 4.0);  // a movement without material

    // And the triggers run from then on.
    addMovement(2, 1, 3.75);
    expectKeptAsFresh("written after the upgrade");
    // The last exit takes material 2 from 3.75 to 0, under its level of 2. With material 1 at
    // about 0 and material 3 without stock, that makes three.
    EXPECT_EQ(helper().stock().countBelowCriticalLevel(), 3);
}

TEST_F(KeptBalanceSchemaTest, TheFileHoldsTheTriggersWordForWord)
{
    QStringList expected;
    for (const StockBalances::Trigger& trigger : StockBalances::triggers()) {
        expected.append(trigger.name + QLatin1Char('\n') + trigger.sql);
    }
    QStringList stored;
    // The query is not limited to the stock tables, so a trigger anywhere in the file has to be in
    // the expected list. Reading by rowid also compares the order in which they were created.
    for (const RecordMap& row :
         db().rows(QStringLiteral("SELECT name, sql FROM sqlite_schema WHERE type = 'trigger' "
                                  "ORDER BY rowid"))) {
        stored.append(row.value(u"name").toString() + QLatin1Char('\n') +
                      row.value(u"sql").toString());
    }
    EXPECT_EQ(stored, expected);
}

// A write that fails rolls the kept balance back with it.
TEST_F(KeptBalanceSchemaTest, AFailedWriteLeavesTheKeptBalance)
{
    const qint64 m = addMaterial(QStringLiteral("Kum"), 0);
    addMovement(m, 0, 5);
    // Fires for the note 'x' alone, so the other inserts pass. ABORT undoes the failing statement
    // but leaves the transaction open, with the earlier insert still in it.
    db().executeScript(QStringLiteral(
        "CREATE TRIGGER fail_note BEFORE INSERT ON stok_hareketleri WHEN NEW.note = 'x' "
        "BEGIN SELECT RAISE(ABORT, 'no'); END"));
    {
        // Not committed, so the end of the block rolls it back. The movement of 7 had gone
        // through, and its share of the kept balance must disappear with it: 5 remains, not 12.
        SqlTransaction transaction(db());
        addMovement(m, 0, 7);
        StokHareket failing(m, 1000, StokHareketTuru::giris, 1, QStringLiteral("x"));
        EXPECT_THROW(helper().stock().insertStokHareket(failing), DatabaseError);
    }
    EXPECT_EQ(helper().stock().stokBakiyeleri(), (QMap<qint64, double>{{m, 5.0}}));
    expectKeptAsFresh("rolled back");
}
