#pragma once

#include <QList>
#include <QString>

class SqliteDatabase;

// The 48 tables of the database at schema version 61, in creation order (besides the kept
// stock balances of db/stock_balances.h, which are derived from the movements). A new file
// gets them from createAll(); the upgrade steps create missing ones with the same statements,
// so a table made during an upgrade already has its current layout.
class SchemaTables {
public:
    // The two tables of the first layout are created plainly; every other table only when no
    // table of that name exists yet.
    enum class Creation { Plain, IfNotExists };

    struct Column {
        const char* name;
        const char* definition;  // type, NOT NULL and DEFAULT as written in CREATE TABLE
    };

    struct Table {
        QString name;
        Creation creation;
        QList<Column> columns;  // after the leading id column
        QString constraint;     // a table constraint, or empty
    };

    static const QList<Table>& all();
    // The table of that name; throws StateError for a name that is not in the schema.
    static const Table& table(const QString& name);
    static QString createStatement(const Table& table);

    // Runs the table's creation statement.
    static void create(SqliteDatabase& db, const QString& name);
    // Creates all tables in order; stops at the first error.
    static void createAll(SqliteDatabase& db);
};
