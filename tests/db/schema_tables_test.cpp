/*
 * Checks what opening a database file leaves in it: the tables and columns against the
 * SchemaGolden list, the ids, the unique constraints, some column defaults, and the treatment of a
 * file that has tables but no version yet. The tests reach the shared database through
 * DatabaseHelper and read SQLite's own catalogue or rows written with plain SQL. The last test
 * prepares the file by hand first, so there the order of opening, closing and deleting matters.
 */
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "db/schema_indexes.h"
#include "db/stock_balances.h"
#include "support/schema_golden.h"
#include "support/test_environment.h"
#include "utils/app_error.h"

namespace {

// A file that can't be opened reads as an empty array, the same as an empty file.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The names come back sorted by SQLite, so a list compared with the result has to be sorted too.
QStringList objectsOfType(SqliteDatabase& db, const QString& type)
{
    QStringList names;
    for (const RecordMap& row :
         db.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = ? ORDER BY name"),
                 {type})) {
        names.append(row.value(u"name").toString());
    }
    return names;
}

}  // namespace

class SchemaTablesTest : public TestEnvironment {};

TEST_F(SchemaTablesTest, NewFileHoldsTheGoldenLayoutAndNothingElse)
{
    SqliteDatabase& db = DatabaseHelper::instance().database();
    EXPECT_EQ(db.userVersion(), 61);

    QStringList expectedNames;
    for (const auto& table : SchemaGolden::tables()) {
        expectedNames.append(QLatin1String(table.name));
    }
    // The count is pinned apart from the comparison below. A table dropped from both the golden
    // list and the schema would otherwise go unnoticed.
    ASSERT_EQ(expectedNames.size(), 48);
    EXPECT_EQ(SchemaGolden::tableNames(db), expectedNames);  // in creation order

    // Besides the tables only SQLite's own bookkeeping: the id counters and the indexes of
    // the two UNIQUE constraints; and the speed indexes and the kept stock balances with
    // their triggers, which are no part of the layout.
    const QStringList tables = objectsOfType(db, QStringLiteral("table"));
    // 48 golden tables and sqlite_sequence make 49, which leaves two for the kept balances looked
    // up by name below.
    EXPECT_EQ(tables.size(), 51);
    EXPECT_TRUE(tables.contains(u"sqlite_sequence"));
    for (const StockBalances::Table& kept : StockBalances::tables()) {
        EXPECT_TRUE(tables.contains(kept.name)) << kept.name.toStdString();
    }
    QStringList indexes = objectsOfType(db, QStringLiteral("index"));
    for (const SchemaIndexes::Index& index : SchemaIndexes::all()) {
        // removeOne does nothing for an absent name, so the check is on what remains, not on
        // whether each speed index exists.
        indexes.removeOne(index.name);
    }
    // SQLite names the index behind a UNIQUE constraint after its table, so one more such
    // constraint would show up here. The id columns add nothing, as an INTEGER PRIMARY KEY needs
    // no index of its own.
    EXPECT_EQ(indexes,
              QStringList({"sqlite_autoindex_app_users_1", "sqlite_autoindex_attendance_1"}));
    EXPECT_TRUE(objectsOfType(db, QStringLiteral("view")).isEmpty());
    QStringList triggers;
    for (const StockBalances::Trigger& trigger : StockBalances::triggers()) {
        triggers.append(trigger.name);
    }
    triggers.sort();
    EXPECT_EQ(objectsOfType(db, QStringLiteral("trigger")), triggers);

    for (const auto& table : SchemaGolden::tables()) {
        const QString name = QLatin1String(table.name);
        SCOPED_TRACE(name.toStdString());
        const auto idRow = db.rows(QStringLiteral("PRAGMA table_info(%1)").arg(name)).first();
        EXPECT_EQ(idRow.value(u"name").toString(), QStringLiteral("id"));
        EXPECT_EQ(idRow.value(u"type").toString(), QStringLiteral("INTEGER"));
        EXPECT_EQ(idRow.value(u"pk").toInt(), 1);
        // table_info doesn't report AUTOINCREMENT, so it is looked for in the stored CREATE
        // statement.
        EXPECT_TRUE(
            db.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = ?"), {name})
                .toString()
                .contains(QStringLiteral("AUTOINCREMENT")));

        const auto actual = SchemaGolden::columnsOf(db, name);
        // This has to stop the test rather than just record a failure: the loop runs over the
        // actual columns and would index past the golden ones if the table had more.
        ASSERT_EQ(actual.size(), qsizetype(table.columns.size()));
        for (qsizetype i = 0; i < actual.size(); ++i) {
            const auto& expected = table.columns[size_t(i)];
            SCOPED_TRACE(expected.name);
            EXPECT_EQ(actual[i].name, QLatin1String(expected.name));
            EXPECT_EQ(actual[i].type, SchemaGolden::typeName(expected.type));
            EXPECT_EQ(actual[i].notNull, expected.notNull);
            // A missing default is checked on its own because a null variant turns into an empty
            // string and would pass for a default with empty text.
            if (expected.defaultValue == nullptr) {
                EXPECT_TRUE(actual[i].defaultValue.isNull());
            } else {
                EXPECT_EQ(actual[i].defaultValue.toString(),
                          QString::fromUtf8(expected.defaultValue));
            }
        }
    }
}

TEST_F(SchemaTablesTest, NewFileStartsEmptyAndIdsAreNeverReused)
{
    SqliteDatabase& db = DatabaseHelper::instance().database();
    for (const auto& [table, rows] : SchemaGolden::dumpRows(db)) {
        EXPECT_TRUE(rows.isEmpty()) << table.toStdString();
    }
    // Rows 1 and 2 are made and row 2 is deleted. A plain INTEGER PRIMARY KEY would then hand out
    // 2 again, being the highest id plus one; AUTOINCREMENT remembers the 2, so the next row gets
    // 3.
    SchemaGolden::fillRows(db, 2);
    for (const auto& table : SchemaGolden::tables()) {
        EXPECT_EQ(db.deleteById(QLatin1String(table.name), 2), 1) << table.name;
    }
    SchemaGolden::fillRows(db, 1, 3);
    for (const auto& table : SchemaGolden::tables()) {
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT MAX(id) FROM %1").arg(QLatin1String(table.name)))
                      .toLongLong(),
                  3)
            << table.name;
    }
}

TEST_F(SchemaTablesTest, UniqueConstraintsRefuseASecondRow)
{
    SqliteDatabase& db = DatabaseHelper::instance().database();
    const QString user = QStringLiteral(
        "INSERT INTO app_users (username, pinHash, createdAt) VALUES ('ayse', 'h', 1)");
    db.execute(user);
    EXPECT_THROW(db.execute(user), DatabaseError);

    // %1 takes either nothing or OR REPLACE, while the question mark stays for the bound status.
    // The clash is on employeeId and ymd together.
    const QString day = QStringLiteral(
        "INSERT %1 INTO attendance (employeeId, ymd, status) VALUES (7, 20240305, ?)");
    db.execute(day.arg(QString()), {0});
    EXPECT_THROW(db.execute(day.arg(QString()), {1}), DatabaseError);
    // OR REPLACE removes the clashing row before inserting, so one row is left and it holds the
    // new status 2.
    db.execute(day.arg(QStringLiteral("OR REPLACE")), {2});
    const auto rows = db.rows(QStringLiteral("SELECT status FROM attendance"));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value(u"status").toInt(), 2);
    // Another day of the same person is no clash.
    db.execute(QStringLiteral("INSERT INTO attendance (employeeId, ymd) VALUES (7, 20240306)"));
}

TEST_F(SchemaTablesTest, DocumentRowsStartOutsideTheTrash)
{
    SqliteDatabase& db = DatabaseHelper::instance().database();
    // Only title and createdAt are given, so the values checked below come from the column
    // defaults.
    db.execute(QStringLiteral("INSERT INTO documents (title, createdAt) VALUES ('Sözleşme', 5)"));
    const auto row = db.rows(QStringLiteral("SELECT * FROM documents")).first();
    EXPECT_EQ(row.value(u"isDeleted").toInt(), 0);
    EXPECT_TRUE(row.value(u"deletedAt").isNull());
    EXPECT_EQ(row.value(u"docType").toString(), QStringLiteral("Belirsiz"));
    EXPECT_EQ(row.value(u"pageCount").toInt(), 1);
    EXPECT_EQ(row.value(u"version").toInt(), 1);
}

TEST_F(SchemaTablesTest, PersonColourDefaultsToTheBrandBlue)
{
    SqliteDatabase& db = DatabaseHelper::instance().database();
    db.execute(QStringLiteral("INSERT INTO employees (fullName, createdAt) VALUES ('Ali', 1)"));
    const qint64 color = db.scalar(QStringLiteral("SELECT color FROM employees")).toLongLong();
    // Alpha, red, green and blue take one byte each, which makes 0xFF1565C0. That is more than a
    // 32-bit int holds, hence the qint64 before the shift and toLongLong() above.
    EXPECT_EQ(color, (qint64(255) << 24) | (21 << 16) | (101 << 8) | 192);
}

// A file that is still at version 0 but already holds tables (left by an interrupted tool,
// say): the tables created only when missing keep what they hold, while the two plain
// creations fail the open and leave the file as it was.
TEST_F(SchemaTablesTest, VersionZeroFileWithTablesAlreadyThere)
{
    auto& helper = DatabaseHelper::instance();
    {
        // The block ends the raw handle before the helper opens the same file.
        auto db = SqliteDatabase::open(helper.dbFilePath());
        db->executeScript(
            QStringLiteral("CREATE TABLE tasks (id INTEGER PRIMARY KEY, x TEXT);"
                           "INSERT INTO tasks VALUES (1, 'eski');"));
    }
    SqliteDatabase& db = helper.database();
    EXPECT_EQ(db.userVersion(), 61);
    // The old table keeps its own column x and its row, although its layout is not the golden one.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT x FROM tasks")).toString(), QStringLiteral("eski"));
    EXPECT_EQ(SchemaGolden::tableNames(db).size(), 48);
    // Without closing, the helper would still hold the first file, and the next database() call
    // would not have to open the new one.
    helper.close();

    ASSERT_TRUE(QFile::remove(helper.dbFilePath()));
    {
        auto raw = SqliteDatabase::open(helper.dbFilePath());
        raw->executeScript(QStringLiteral("CREATE TABLE documents (id INTEGER PRIMARY KEY);"));
    }
    // Read after the raw handle is gone and before the helper touches the file.
    const QByteArray before = readBytes(helper.dbFilePath());
    try {
        helper.database();
        // FAIL() returns from the test instead of throwing, so the catch below can't swallow it.
        FAIL() << "the open should fail";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("documents"))) << error.what();
    }
    // Equal bytes also mean that no table created before the failing one stays behind and that the
    // version is unchanged.
    EXPECT_EQ(readBytes(helper.dbFilePath()), before);
}
