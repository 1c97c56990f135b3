/*
 * Builds the SQL that keeps one balance row per material in step with the movements: triggers for
 * ordinary writes, a full refill for bulk ones. Each path advances the clock first and then stamps
 * the rows it writes with the new tick. The update trigger joins the delete and insert halves, so
 * all three share one sign rule. A bulk writer calls dropTriggers, writes, then calls
 * createTriggers and refill.
 */
#include "db/stock_balances.h"

#include <cstring>

#include "db/sqlite_database.h"

namespace {

// A material's kept row takes a movement's signed quantity in or gives it back; the clock
// has moved on first, so the row's stamp is new.
QString takeIn(const char* row)
{
    // excluded.bakiye is the quantity already signed: with 10 kept, a movement of 4 with tur 1
    // arrives as -4 and leaves 6. A material's first movement meets no conflict and inserts the
    // row with count 1.
    return QStringLiteral(
               "INSERT INTO stok_bakiyeleri (malzemeId, bakiye, movementCount, stamp) "
               "VALUES (%1.malzemeId, CASE WHEN %1.tur=0 THEN %1.miktar ELSE -%1.miktar END, 1, "
               "(SELECT tick FROM stok_bakiyeleri_clock)) "
               "ON CONFLICT (malzemeId) DO UPDATE SET bakiye = bakiye + excluded.bakiye, "
               "movementCount = movementCount + 1, stamp = excluded.stamp; ")
        .arg(QLatin1String(row));
}

// Undoes takeIn by subtracting the signed quantity: 6 less -4 is 10 again. The DELETE must come
// first: after the UPDATE a count of 2 would read 1, and the row would go while a movement
// remains.
QString giveBack(const char* row)
{
    // The last movement takes the row with it: a material without movements has none.
    return QStringLiteral(
               "DELETE FROM stok_bakiyeleri WHERE malzemeId = %1.malzemeId AND movementCount <= 1; "
               "UPDATE stok_bakiyeleri SET bakiye = bakiye - "
               "(CASE WHEN %1.tur=0 THEN %1.miktar ELSE -%1.miktar END), "
               "movementCount = movementCount - 1, stamp = (SELECT tick FROM "
               "stok_bakiyeleri_clock) "
               "WHERE malzemeId = %1.malzemeId; ")
        .arg(QLatin1String(row));
}

const QString kTick = QStringLiteral("UPDATE stok_bakiyeleri_clock SET tick = tick + 1; ");

}  // namespace

// IS NOT treats null as a value, so filling in a null unitCost fires the update trigger, where <>
// would not. When malzemeId changes, the rows of both the old and the new material are adjusted
// under one tick.
const QList<StockBalances::Trigger>& StockBalances::triggers()
{
    // Only a change of what the balance or a valuation reads moves the stamp.
    static const QList<Trigger> triggers = {
        {QStringLiteral("stok_bakiyeleri_insert"),
         QStringLiteral("CREATE TRIGGER stok_bakiyeleri_insert AFTER INSERT ON stok_hareketleri "
                        "BEGIN ") +
             kTick + takeIn("NEW") + QStringLiteral("END")},
        {QStringLiteral("stok_bakiyeleri_delete"),
         QStringLiteral("CREATE TRIGGER stok_bakiyeleri_delete AFTER DELETE ON stok_hareketleri "
                        "BEGIN ") +
             kTick + giveBack("OLD") + QStringLiteral("END")},
        {QStringLiteral("stok_bakiyeleri_update"),
         QStringLiteral(
             "CREATE TRIGGER stok_bakiyeleri_update AFTER UPDATE OF malzemeId, ts, tur, miktar, "
             "unitCost ON stok_hareketleri WHEN OLD.malzemeId IS NOT NEW.malzemeId OR "
             "OLD.ts IS NOT NEW.ts OR OLD.tur IS NOT NEW.tur OR OLD.miktar IS NOT NEW.miktar OR "
             "OLD.unitCost IS NOT NEW.unitCost BEGIN ") +
             kTick + giveBack("OLD") + takeIn("NEW") + QStringLiteral("END")},
    };
    return triggers;
}

const QList<StockBalances::Table>& StockBalances::tables()
{
    static const QList<Table> tables = {
        {QLatin1String(kTable),
         {QStringLiteral("malzemeId"), QStringLiteral("bakiye"), QStringLiteral("movementCount"),
          QStringLiteral("stamp")}},
        {QLatin1String(kClockTable), {QStringLiteral("tick")}},
    };
    return tables;
}

bool StockBalances::isKeptTable(const char* name)
{
    return std::strcmp(name, kTable) == 0 || std::strcmp(name, kClockTable) == 0;
}

void StockBalances::create(SqliteDatabase& db)
{
    db.executeScript(
        QStringLiteral("CREATE TABLE IF NOT EXISTS stok_bakiyeleri (malzemeId INTEGER PRIMARY KEY, "
                       "bakiye REAL NOT NULL DEFAULT 0, movementCount INTEGER NOT NULL DEFAULT 0, "
                       "stamp INTEGER NOT NULL DEFAULT 0); "
                       "CREATE TABLE IF NOT EXISTS stok_bakiyeleri_clock (tick INTEGER NOT NULL); "
                       "INSERT INTO stok_bakiyeleri_clock (tick) SELECT 0 "
                       "WHERE NOT EXISTS (SELECT 1 FROM stok_bakiyeleri_clock)"));
    // Dropped first, because createTriggers has no IF NOT EXISTS and fails on a trigger already
    // there. The refill then covers movements made before the triggers existed.
    dropTriggers(db);
    createTriggers(db);
    refill(db);
}

void StockBalances::dropTriggers(SqliteDatabase& db)
{
    for (const Trigger& trigger : triggers()) {
        db.executeScript(QStringLiteral("DROP TRIGGER IF EXISTS ") + trigger.name);
    }
}

void StockBalances::createTriggers(SqliteDatabase& db)
{
    for (const Trigger& trigger : triggers()) {
        db.executeScript(trigger.sql);
    }
}

void StockBalances::refill(SqliteDatabase& db)
{
    // In the order of the material index, as a fresh sum of one material reads them.
    db.executeScript(QStringLiteral(
        "UPDATE stok_bakiyeleri_clock SET tick = tick + 1; "
        "DELETE FROM stok_bakiyeleri; "
        "INSERT INTO stok_bakiyeleri (malzemeId, bakiye, movementCount, stamp) "
        "SELECT malzemeId, TOTAL(CASE WHEN tur=0 THEN miktar ELSE -miktar END), COUNT(*), "
        "(SELECT tick FROM stok_bakiyeleri_clock) FROM stok_hareketleri GROUP BY malzemeId"));
}

// The margin grows with levels above 1 and is fixed below: level 2000 gives 0.002, level 0.5 gives
// 0.000001.
QString StockBalances::nearLevel(const QString& balance, const QString& level)
{
    // Far wider than what rounding leaves after any real history, far narrower than a unit
    // anyone counts in.
    return QStringLiteral("abs(%1 - %2) <= 1e-6 * max(1.0, abs(%2))").arg(balance, level);
}

// TOTAL yields 0.0, not null, for a material without movements. The subquery's own alias is h, so
// the expression passed in must not refer to an outer h.
QString StockBalances::freshSum(const QString& materialId)
{
    return QStringLiteral(
               "(SELECT TOTAL(CASE WHEN h.tur=0 THEN h.miktar ELSE -h.miktar END) "
               "FROM stok_hareketleri h WHERE h.malzemeId = %1)")
        .arg(materialId);
}
