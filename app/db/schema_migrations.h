#pragma once

#include <QList>
#include <QString>

class SqliteDatabase;

// The upgrade steps that bring a file of an older schema version to the current one. Step N
// holds what version N introduced; a file at version V runs every step above V, in order.
class SchemaMigrations {
public:
    struct Action {
        enum class Kind {
            // ALTER TABLE … ADD COLUMN, run by itself. Only a duplicate column is ignored (a
            // table created earlier in the same upgrade already has it); any other error
            // fails the upgrade.
            AddColumn,
            // The table's creation statement; its error fails the upgrade.
            CreateTable,
            // Cash entries made before cash books existed move into one new book; its error
            // fails the upgrade.
            MoveCashEntriesIntoBook,
            // The kept balance of each material (db/stock_balances.h), its triggers, and its
            // rows summed from the movements; its error fails the upgrade.
            KeepStockBalances,
        };
        Kind kind;
        QString table;
        QString column;  // AddColumn: the column definition
    };

    struct Step {
        int version;
        QList<Action> actions;
    };

    // Steps 2 to 61 that change anything, in ascending order.
    static const QList<Step>& steps();

    // Runs every step above oldVersion up to newVersion.
    static void upgrade(SqliteDatabase& db, int oldVersion, int newVersion);
    static void upgrade(SqliteDatabase& db, int oldVersion, int newVersion,
                        const QList<Step>& steps);
    static void runStep(SqliteDatabase& db, const Step& step);

    // The name of the book that receives the entries made before cash books existed.
    static QString generalCashBookName() { return QStringLiteral("Genel Kasa"); }
};
