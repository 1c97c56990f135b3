#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class SqliteDatabase;

// Each material's quantity on hand, kept in the file beside the movements so that no read has
// to sum all of them. Triggers on stok_hareketleri keep it current for every writer of the
// file: a row per material that has movements, with the signed sum of their quantities (any
// direction other than entry (0) subtracts), their count and a stamp. The stamp is taken from
// one counter that every write of a movement advances, so a material's stamp never comes back
// to an earlier value while the file lives: an equal stamp means the same movements.
//
// The sum is kept incrementally, so after deletes and changes it may differ from a fresh sum
// in the last bits. Whoever compares it with a level close to it sums afresh (nearLevel).
class StockBalances {
public:
    static constexpr const char* kTable = "stok_bakiyeleri";
    static constexpr const char* kClockTable = "stok_bakiyeleri_clock";

    struct Trigger {
        QString name;
        QString sql;  // as it stands in sqlite_schema
    };
    static const QList<Trigger>& triggers();
    // The kept tables with their columns, as a file of this version holds them.
    struct Table {
        QString name;
        QStringList columns;
    };
    static const QList<Table>& tables();
    // Derived tables: no change of their own, nor part of the layout.
    static bool isKeptTable(const char* name);

    // Creates the tables and the triggers and fills them from the movements. Runs inside the
    // caller's transaction.
    static void create(SqliteDatabase& db);
    // Sums every material afresh, under new stamps; for a writer that went around the
    // triggers (a row replaced in place does not run the delete trigger).
    static void refill(SqliteDatabase& db);
    // For a writer of many movements at once, inside its transaction: without the triggers,
    // then with them again and one refill.
    static void dropTriggers(SqliteDatabase& db);
    static void createTriggers(SqliteDatabase& db);

    // An SQL condition, true when the kept balance `balance` is so close to `level` that a
    // fresh sum could fall on the other side of it.
    static QString nearLevel(const QString& balance, const QString& level);
    // The fresh sum of the material `materialId` (an SQL expression), as the movements give it.
    static QString freshSum(const QString& materialId);
};
