/*
 * Checks how typed records travel through their tables in a SQLite database. Each stored record
 * type is inserted, loaded, updated and deleted by the same generic functions, and further tests
 * pin the condition text, a missing id and the columns that an update leaves alone. The id that
 * insertRecord returns is what aims the later calls at the row. The tests share the connection of
 * the DatabaseHelper singleton, and the exact list comparisons need tables that start empty.
 */
#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "db/record_table.h"
#include "models/record_samples.h"
#include "support/test_environment.h"
#include "utils/app_error.h"

namespace {

SqliteDatabase& database()
{
    return DatabaseHelper::instance().database();
}

// Keeps the order of the rows, since the callers compare it with the expected sort order.
QStringList names(const QList<Employee>& people)
{
    QStringList result;
    for (const Employee& person : people) {
        result.append(person.fullName);
    }
    return result;
}

}  // namespace

template <class R>
class RecordTableTest : public TestEnvironment {};

TYPED_TEST_SUITE(RecordTableTest, StoredRecords<>, RecordTypeName);

// Every field of every record goes into its own table and comes back unchanged.
TYPED_TEST(RecordTableTest, InsertUpdateAndDeleteByTheDeclaredTable)
{
    using R = TypeParam;
    SqliteDatabase& db = database();
    // The sparse record comes first, so that fields without a value must survive the round trip
    // too.
    R sparse = RecordSamples::read<R>(RecordSamples::requiredOnlyMap<R>());
    const qint64 id = insertRecord(db, sparse);
    sparse.id = id;
    EXPECT_EQ(loadRecord<R>(db, id), sparse);

    R filled = RecordSamples::filled<R>();
    // The same id makes the update replace the sparse row in every field.
    filled.id = id;
    EXPECT_EQ(updateRecord(db, filled), 1);
    EXPECT_EQ(loadRecord<R>(db, id), filled);
    // The whole table is read to show that the update did not add a second row.
    EXPECT_EQ(loadRecords<R>(db), QList<R>{filled});

    EXPECT_EQ(deleteRecord<R>(db, id), 1);
    EXPECT_EQ(loadRecord<R>(db, id), std::nullopt);
    // Loading a missing row gives nullopt, but deleting it throws instead of returning 0.
    EXPECT_THROW(deleteRecord<R>(db, id), RecordGoneError);
}

class RecordTableQueriesTest : public TestEnvironment {};

TEST_F(RecordTableQueriesTest, LoadRecordsBindsItsConditionAndKeepsItsOrder)
{
    SqliteDatabase& db = database();
    for (const char* name : {"Zeynep", "Ahmet", "Mehmet"}) {
        insertRecord(db, Employee(QString::fromUtf8(name), QStringLiteral("musteri")));
    }
    insertRecord(db, Employee(QStringLiteral("Ali"), QStringLiteral("calisan")));

    // The condition text may end in an ORDER BY. A sort without a filter needs the condition 1,
    // which is true for every row; with no text the rows come in insertion order.
    const struct {
        const char* name;
        QString where;
        QVariantList args;
        QStringList expected;
    } cases[] = {
        {"every row", {}, {}, {"Zeynep", "Ahmet", "Mehmet", "Ali"}},
        {"order only",
         QStringLiteral("1 ORDER BY fullName"),
         {},
         {"Ahmet", "Ali", "Mehmet", "Zeynep"}},
        {"bound condition",
         QStringLiteral("role = ? ORDER BY fullName DESC"),
         {QStringLiteral("musteri")},
         {"Zeynep", "Mehmet", "Ahmet"}},
        {"nothing matches", QStringLiteral("role = ?"), {QStringLiteral("tedarikci")}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(names(loadRecords<Employee>(db, c.where, c.args)), c.expected) << c.name;
    }
}

TEST_F(RecordTableQueriesTest, RecordWithoutIdUpdatesNothing)
{
    SqliteDatabase& db = database();
    const qint64 id = insertRecord(db, CashBook(QStringLiteral("Merkez")));
    // The new CashBook has no id, so the update must throw and leave the stored row as it is.
    EXPECT_THROW(updateRecord(db, CashBook(QStringLiteral("Başka"))), RecordGoneError);
    ASSERT_TRUE(loadRecord<CashBook>(db, id).has_value());
    EXPECT_EQ(loadRecord<CashBook>(db, id)->name, QStringLiteral("Merkez"));
}

TEST_F(RecordTableQueriesTest, UpdateOfADocumentLeavesItsTrashColumnsAlone)
{
    SqliteDatabase& db = database();
    DocumentRecord document(QStringLiteral("Rapor"), QStringLiteral("/a.pdf"),
                            DocumentRecord::kUnknownType, QStringLiteral("a.pdf"), QString());
    document.id = insertRecord(db, document);
    // Set by plain SQL, so the `document` object in memory knows nothing of the change when it is
    // saved below.
    db.execute(QStringLiteral("UPDATE documents SET isDeleted = 1, deletedAt = 5 WHERE id = ?"),
               {*document.id});

    document.title = QStringLiteral("Rapor (yeni)");
    EXPECT_EQ(updateRecord(db, document), 1);
    const RecordMap row =
        db.rows(QStringLiteral("SELECT title, isDeleted, deletedAt FROM documents")).first();
    EXPECT_EQ(row.value(u"title").toString(), QStringLiteral("Rapor (yeni)"));
    EXPECT_EQ(row.value(u"isDeleted").toLongLong(), 1);
    EXPECT_EQ(row.value(u"deletedAt").toLongLong(), 5);
}
