/*
 * Checks that opening a database leaves the declared indexes in the file, whether it is new, old
 * or reopened, and that SQLite's planner picks them. SchemaIndexes::all() gives the expected names
 * and sqlite_master the actual ones. Tests that need a prepared file write it through a raw
 * connection and let that go before the helper opens the file, because the opening is what creates
 * the indexes. Indexes are an extra to the data: one that does not fit the tables is left out, and
 * a failed creation still lets the file open.
 */
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "db/schema_indexes.h"
#include "support/schema_golden.h"
#include "support/test_environment.h"

namespace {

// A file that cannot be opened reads as an empty array.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file's own indexes (not SQLite's for UNIQUE constraints), by name.
QStringList indexNames(SqliteDatabase& db)
{
    QStringList names;
    for (const RecordMap& row : db.rows(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
             "ORDER BY name"))) {
        names.append(row.value(u"name").toString());
    }
    return names;
}

// Sorted by name to match the ORDER BY in indexNames, as the declarations may come in another
// order.
QStringList allNames()
{
    QStringList names;
    for (const SchemaIndexes::Index& index : SchemaIndexes::all()) {
        names.append(index.name);
    }
    names.sort();
    return names;
}

// The order of the columns is part of the check: seqno is their position in the index key, and an
// index on isDeleted, employeeId serves other queries than one on employeeId, isDeleted.
QStringList indexedColumns(SqliteDatabase& db, const QString& index)
{
    QStringList columns;
    for (const RecordMap& row :
         db.rows(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {index})) {
        columns.append(row.value(u"name").toString());
    }
    return columns;
}

}  // namespace

class SchemaIndexesTest : public TestEnvironment {};

TEST_F(SchemaIndexesTest, ANewFileHasEveryIndexOnItsColumns)
{
    SqliteDatabase& db = DatabaseHelper::instance().database();
    EXPECT_EQ(indexNames(db), allNames());
    for (const SchemaIndexes::Index& index : SchemaIndexes::all()) {
        SCOPED_TRACE(index.name.toStdString());
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT tbl_name FROM sqlite_master WHERE name = ?"),
                            {index.name})
                      .toString(),
                  index.table);
        EXPECT_EQ(indexedColumns(db, index.name), index.columns);
    }
}

// A file that an older program left, also one already at the current version, gains the
// indexes on its first open and keeps every row.
class IndexesOnAnOldFile : public TestEnvironment, public ::testing::WithParamInterface<int> {};

TEST_P(IndexesOnAnOldFile, GainsEveryIndexAndKeepsEveryRow)
{
    const int version = GetParam();
    auto& helper = DatabaseHelper::instance();
    QList<SchemaGolden::TableRows> before;
    {
        // The raw connection writes the old file without starting an upgrade. It lives only in
        // this block, so it is gone when the helper opens the same file.
        auto raw = SqliteDatabase::open(helper.dbFilePath());
        SqlTransaction transaction(*raw);
        SchemaGolden::writeLayoutOfVersion(*raw, version);
        SchemaGolden::fillRows(*raw, 3);
        transaction.commit();
        // The old file must start without indexes, or finding them after the open would prove
        // nothing.
        ASSERT_TRUE(indexNames(*raw).isEmpty());
        before = SchemaGolden::dumpRows(*raw);
    }

    // The first call opens the file, which runs the upgrade and creates the indexes.
    SqliteDatabase& db = helper.database();
    EXPECT_EQ(db.userVersion(), DatabaseHelper::kSchemaVersion);
    EXPECT_EQ(indexNames(db), allNames());
    const QList<SchemaGolden::TableRows> after = SchemaGolden::dumpRows(db);
    // Goes through the tables of the old file, so tables that the upgrade added play no part.
    for (const auto& [table, oldRows] : before) {
        SCOPED_TRACE(table.toStdString());
        const auto now = std::find_if(after.begin(), after.end(),
                                      [&](const auto& t) { return t.table == table; });
        ASSERT_NE(now, after.end());
        // The rows are compared by position, so the sizes must agree before the loop indexes both
        // lists.
        ASSERT_EQ(now->rows.size(), oldRows.size());
        for (qsizetype i = 0; i < oldRows.size(); ++i) {
            // Walks the columns of the old row. Columns that the upgrade added are not looked at
            // here.
            for (auto it = oldRows[i].begin(); it != oldRows[i].end(); ++it) {
                EXPECT_EQ(now->rows[i].value(it.key()), it.value()) << it.key().toStdString();
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, IndexesOnAnOldFile, ::testing::Values(1, 8, 27, 44, 59, 60),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "version" + std::to_string(info.param);
                         });

// The sums read the index alone, and the lists come in index order without a sort.
TEST_F(SchemaIndexesTest, TheQueriesUseTheirIndexes)
{
    // `plan` holds the detail lines of SQLite's query plan, joined with " | " when there is more
    // than one.
    struct Case {
        const char* sql;
        const char* plan;
    };
    // SEARCH jumps to the matching part of an index and SCAN walks all of it. COVERING means that
    // the table itself is not read. Where "USE TEMP B-TREE FOR ORDER BY" follows, the index finds
    // the rows but they are still sorted afterwards; where it is absent, the index already
    // delivers them in the wanted order.
    const Case cases[] = {
        {"SELECT malzemeId, SUM(CASE WHEN tur=0 THEN miktar ELSE -miktar END) as bal "
         "FROM stok_hareketleri GROUP BY malzemeId",
         "SCAN stok_hareketleri USING COVERING INDEX idx_stok_hareketleri_material"},
        {"SELECT bookId, SUM(CASE WHEN isIncome=1 THEN amount ELSE -amount END) as bal "
         "FROM cash_entries GROUP BY bookId",
         "SCAN cash_entries USING COVERING INDEX idx_cash_entries_book"},
        {"SELECT employeeId, SUM(CASE WHEN tur=0 THEN amount ELSE -amount END) as bal "
         "FROM cari_hareketleri GROUP BY employeeId",
         "SCAN cari_hareketleri USING COVERING INDEX idx_cari_hareketleri_person"},
        {"SELECT * FROM documents WHERE isDeleted = 0 ORDER BY createdAt DESC",
         "SEARCH documents USING INDEX idx_documents_archive (isDeleted=?)"},
        {"SELECT * FROM documents WHERE employeeId IS NULL AND isDeleted = 0 "
         "ORDER BY createdAt DESC",
         "SEARCH documents USING INDEX idx_documents_person (isDeleted=? AND employeeId=?)"},
        {"SELECT * FROM documents WHERE employeeId = ? AND isDeleted = 0 ORDER BY createdAt DESC",
         "SEARCH documents USING INDEX idx_documents_person (isDeleted=? AND employeeId=?)"},
        {"SELECT employeeId, docType, MAX(expiryDate) AS expiryDate FROM documents "
         "WHERE isDeleted = 0 AND employeeId IS NOT NULL GROUP BY employeeId, docType",
         "SEARCH documents USING COVERING INDEX idx_documents_compliance "
         "(isDeleted=? AND employeeId>?)"},
        {"SELECT * FROM stok_hareketleri WHERE malzemeId = ? ORDER BY ts DESC",
         "SEARCH stok_hareketleri USING INDEX idx_stok_hareketleri_material (malzemeId=?)"},
        {"SELECT * FROM activity_log ORDER BY ts DESC LIMIT 200",
         "SCAN activity_log USING INDEX idx_activity_log_ts"},
        {"SELECT * FROM zimmet_kayitlari WHERE employeeId = ? ORDER BY status ASC, assignedDate "
         "DESC",
         "SEARCH zimmet_kayitlari USING INDEX idx_zimmet_kayitlari_person (employeeId=?) | "
         "USE TEMP B-TREE FOR ORDER BY"},
        {"SELECT * FROM taseron_calisanlari WHERE taseronEmployeeId = ? ORDER BY fullName ASC",
         "SEARCH taseron_calisanlari USING INDEX idx_taseron_calisanlari_firm "
         "(taseronEmployeeId=?) | USE TEMP B-TREE FOR ORDER BY"},
        // A link is indexed only where set; a lookup of one value still finds it.
        {"SELECT * FROM stok_hareketleri WHERE projectId = ? ORDER BY ts DESC",
         "SEARCH stok_hareketleri USING INDEX idx_stok_hareketleri_project (projectId=?) | "
         "USE TEMP B-TREE FOR ORDER BY"},
        {"DELETE FROM cari_hareketleri WHERE cashEntryId = ?",
         "SEARCH cari_hareketleri USING INDEX idx_cari_hareketleri_cash_entry (cashEntryId=?)"},
        // The due documents are found by their expiry, not by a walk through the archive.
        {"SELECT id, title FROM documents WHERE isDeleted = 0 AND expiryDate < ? "
         "ORDER BY createdAt DESC, id DESC",
         "SEARCH documents USING INDEX idx_documents_expiry (isDeleted=? AND expiryDate<?) | "
         "USE TEMP B-TREE FOR ORDER BY"},
    };
    SqliteDatabase& db = DatabaseHelper::instance().database();
    for (const Case& c : cases) {
        // The statements are only planned and not run, so the open ? parameters need no values and
        // the DELETE removes nothing.
        QStringList plan;
        for (const RecordMap& row :
             db.rows(QStringLiteral("EXPLAIN QUERY PLAN ") + QString::fromUtf8(c.sql))) {
            plan.append(row.value(u"detail").toString());
        }
        // Compared word for word, so a change in how SQLite words its plans shows up here as well
        // as a lost index.
        EXPECT_EQ(plan.join(QStringLiteral(" | ")), QString::fromUtf8(c.plan)) << c.sql;
    }
}

TEST_F(SchemaIndexesTest, OpeningAgainCreatesNothingAndWritesNothing)
{
    auto& helper = DatabaseHelper::instance();
    helper.database().execute(
        QStringLiteral("INSERT INTO activity_log (ts, action) VALUES (1, 'Kasa geliri eklendi')"));
    // Closed before reading, so that the bytes on disk hold all that the connection wrote.
    helper.close();
    const QByteArray first = readBytes(helper.dbFilePath());
    const int opens = helper.openCount();

    SqliteDatabase& db = helper.database();
    // Shows that the file was really opened a second time; otherwise equal bytes would say nothing
    // about opening.
    EXPECT_EQ(helper.openCount(), opens + 1);
    EXPECT_EQ(indexNames(db), allNames());
    helper.close();
    // Comparing bytes also catches a write that ends in the same schema, such as dropping an index
    // and creating it again.
    EXPECT_EQ(readBytes(helper.dbFilePath()), first);
}

TEST_F(SchemaIndexesTest, AnIndexWhoseTableOrColumnsAreMissingIsLeftOut)
{
    auto& helper = DatabaseHelper::instance();
    // The first function replaces the creation of a new file. The empty second one leaves the
    // upgrade steps as they are.
    helper.setSchemaStepsForTesting(
        [](SqliteDatabase& db, int) {
            db.executeScript(
                QStringLiteral("CREATE TABLE activity_log (id INTEGER PRIMARY KEY, ts INTEGER);"
                               "CREATE TABLE documents (id INTEGER PRIMARY KEY, isDeleted INTEGER, "
                               "createdAt INTEGER);"));
        },
        {});
    SqliteDatabase& db = helper.database();
    // Only these two fit the small tables. The documents table has isDeleted and createdAt, but no
    // employeeId or expiryDate, so for instance idx_documents_person and idx_documents_expiry are
    // skipped without an error.
    EXPECT_EQ(indexNames(db), QStringList({"idx_activity_log_ts", "idx_documents_archive"}));
}

TEST_F(SchemaIndexesTest, AFailedCreationLeavesNoIndexAndTheFileOpens)
{
    auto& helper = DatabaseHelper::instance();
    // This first open makes a complete file, which the raw connection can then damage.
    helper.database();
    helper.close();
    {
        // An object that takes the name of one index fails that creation.
        auto raw = SqliteDatabase::open(helper.dbFilePath());
        // All indexes are dropped so that the next open has to create every one of them, and not
        // just the blocked one.
        for (const SchemaIndexes::Index& index : SchemaIndexes::all()) {
            raw->execute(QStringLiteral("DROP INDEX %1").arg(index.name));
        }
        // Tables and indexes share one set of names in SQLite.
        raw->execute(QStringLiteral("CREATE TABLE idx_stok_hareketleri_project (x INTEGER)"));
    }

    SqliteDatabase& db = helper.database();
    EXPECT_TRUE(helper.isOpen());
    EXPECT_TRUE(indexNames(db).isEmpty());  // all or nothing
    db.execute(QStringLiteral("INSERT INTO activity_log (ts, action) VALUES (2, 'İçe aktarma')"));
    // Writing and reading back one entry shows that the connection is usable after the failed
    // creation.
    EXPECT_EQ(helper.activity().getActivityLog().size(), 1);
}
