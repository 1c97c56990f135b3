#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <vector>

class SqliteDatabase;

// The database layout at schema version 60, written down independently of the program's own
// table list, with the version that brought each table and each column. From it the tests
// both check a new file and build files as older versions of the program left them.
namespace SchemaGolden {

enum Type { kInteger, kReal, kText };

struct Column {
    const char* name;
    Type type;
    bool notNull;
    const char* defaultValue;  // as PRAGMA table_info shows it, or nullptr
    int since;                 // the version that added the column
};

struct Table {
    const char* name;
    int since;  // the version that created the table
    std::vector<Column> columns;
};

// The 48 tables in creation order.
const std::vector<Table>& tables();
const Table& table(const QString& name);
QString typeName(Type type);

// A column as a file that was made at `fromVersion` and upgraded by the program must have
// it: the same as a new file, except cash_entries.category, which an upgrade through version
// 10 adds without NOT NULL and default.
Column upgradedColumn(const Table& table, const Column& column, int fromVersion);
// The value that a column's default gives an existing row.
QVariant defaultValue(const Column& column);

// Writes the tables of `version` (1 to 60) as a file created at version 1 and upgraded by
// each older program in turn would hold them, and stamps the version.
void writeLayoutOfVersion(SqliteDatabase& db, int version);

// Inserts `count` rows into every table of the file, filling every column the table has;
// rows of different numbers hold different values, so UNIQUE columns never clash.
void fillRows(SqliteDatabase& db, int count, int firstRow = 1);

// Every table's rows ordered by id, as (column → value) maps.
struct TableRows {
    QString table;
    QList<QVariantMap> rows;
};
QList<TableRows> dumpRows(SqliteDatabase& db);

// The columns of a table as PRAGMA table_info reports them, without the id column.
struct ColumnInfo {
    QString name;
    QString type;
    bool notNull;
    QVariant defaultValue;  // the default's text, or null
};
QList<ColumnInfo> columnsOf(SqliteDatabase& db, const QString& table);
// The user tables of the file, in creation order, without SQLite's own and without the kept
// stock balances, which are derived from the movements and no part of the layout.
QStringList tableNames(SqliteDatabase& db);

}  // namespace SchemaGolden
