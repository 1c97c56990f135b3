/*
 * Checks how prepared statements are kept and handed out again by their SQL text. A small probe
 * table gives known rows, and SQLite's own run counter tells a reused statement from a new one: a
 * reused one carries its earlier runs, a new one starts at 0. The tests cover reset, bindings,
 * nested use, schema changes, eviction and closing. Scopes matter here, because a statement goes
 * back to the cache when its SqlStatement ends.
 */
#include <sqlite3.h>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "db/statement_cache.h"
#include "support/test_environment.h"
#include "utils/app_error.h"

namespace {

const QString kNames = QStringLiteral("SELECT * FROM cache_probe ORDER BY id");

// SQLite counts a run at the first step after a prepare or reset, so a statement that was handed
// out but not stepped adds nothing. The last argument, 0, reads the counter without clearing it.
int runsOf(const SqlStatement& statement)
{
    return sqlite3_stmt_status(statement.handle(), SQLITE_STMTSTATUS_RUN, 0);
}

}  // namespace

class StatementCacheTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        // The rows get the ids 1 to 3, which later tests count on: the next insert gets 4.
        sql().executeScript(
            QStringLiteral("CREATE TABLE cache_probe (id INTEGER PRIMARY KEY, name TEXT);"
                           "INSERT INTO cache_probe (name) VALUES ('Ali'), ('Veli'), ('Ayşe');"));
    }

    SqliteDatabase& sql() { return DatabaseHelper::instance().database(); }

    QStringList names()
    {
        QStringList result;
        for (const RecordMap& row : sql().rows(kNames)) {
            result.append(row.value(u"name").toString());
        }
        return result;
    }
};

TEST_F(StatementCacheTest, AStatementIsPreparedOnceAndComesBackReset)
{
    EXPECT_EQ(names(), (QStringList{"Ali", "Veli", "Ayşe"}));
    {
        // Left after its first row: given back, it must start over and hold no read lock.
        SqlStatement statement = sql().prepare(kNames);
        ASSERT_TRUE(statement.step());
    }
    SqlStatement again = sql().prepare(kNames);
    // One run comes from names() and one from the half-read use above. A newly prepared statement
    // would show 0.
    EXPECT_EQ(runsOf(again), 2);  // the same statement as before, run twice so far
    ASSERT_TRUE(again.step());
    EXPECT_EQ(again.columnText(1), QStringLiteral("Ali"));
}

TEST_F(StatementCacheTest, BindingsDoNotOutliveAUse)
{
    const QString byName = QStringLiteral("SELECT COUNT(*) FROM cache_probe WHERE name = ?");
    EXPECT_EQ(sql().scalar(byName, {QStringLiteral("Veli")}).toInt(), 1);
    // No value is bound this time. If the 'Veli' of the use before were still in place, the count
    // would be 1.
    SqlStatement unbound = sql().prepare(byName);
    ASSERT_TRUE(unbound.step());
    EXPECT_EQ(unbound.columnInt(0), 0);  // NULL matches no name
}

TEST_F(StatementCacheTest, ANestedUseOfTheSameTextGetsItsOwnStatement)
{
    SqlStatement outer = sql().prepare(kNames);
    ASSERT_TRUE(outer.step());
    EXPECT_EQ(outer.columnText(1), QStringLiteral("Ali"));

    // The inner uses run to the end and are reset while the outer one is between rows.
    EXPECT_EQ(names(), (QStringList{"Ali", "Veli", "Ayşe"}));
    EXPECT_EQ(names(), (QStringList{"Ali", "Veli", "Ayşe"}));

    // Sharing one statement would have reset the outer loop, and this step would not reach the
    // second row.
    ASSERT_TRUE(outer.step());
    EXPECT_EQ(outer.columnText(1), QStringLiteral("Veli"));
}

TEST_F(StatementCacheTest, AKeptStatementFollowsSchemaChanges)
{
    const int before = int(sql().rows(kNames).first().size());
    sql().executeScript(QStringLiteral("ALTER TABLE cache_probe ADD COLUMN city TEXT"));
    // The text is unchanged, but the star must now give three columns instead of two.
    const QList<RecordMap> widened = sql().rows(kNames);
    EXPECT_EQ(int(widened.first().size()), before + 1);

    sql().executeScript(QStringLiteral("DROP TABLE cache_probe"));
    EXPECT_THROW(sql().rows(kNames), DatabaseError);
    sql().executeScript(
        QStringLiteral("CREATE TABLE cache_probe (id INTEGER PRIMARY KEY, name TEXT);"
                       "INSERT INTO cache_probe (name) VALUES ('Can');"));
    EXPECT_EQ(names(), QStringList{"Can"});
}

TEST_F(StatementCacheTest, WritesThroughTheCacheKeepTheirResults)
{
    // The same insert and update text again and again, each with its own values.
    for (int i = 0; i < 3; ++i) {
        RecordMap row;
        row.insert(QStringLiteral("name"), QStringLiteral("Kişi %1").arg(i));
        // The returned ids run 4, 5, 6. An id that came from an earlier run of the same statement
        // would break the row.
        EXPECT_EQ(sql().insert(QStringLiteral("cache_probe"), row), 4 + i);
    }
    RecordMap change;
    change.insert(QStringLiteral("id"), 5);
    change.insert(QStringLiteral("name"), QStringLiteral("Deniz"));
    EXPECT_EQ(sql().update(QStringLiteral("cache_probe"), change), 1);
    change.insert(QStringLiteral("id"), 99);
    // No row has id 99. The refused update must leave the names as they were, with Deniz in row 5
    // from the update before.
    EXPECT_THROW(sql().update(QStringLiteral("cache_probe"), change), RecordGoneError);
    EXPECT_EQ(names(), (QStringList{"Ali", "Veli", "Ayşe", "Kişi 0", "Deniz", "Kişi 2"}));
}

TEST_F(StatementCacheTest, TheLeastRecentlyUsedGoesBeyondTheCapacity)
{
    // Makes ten more texts than fit, from SELECT 0 up to SELECT kCapacity + 9, so the first ones
    // must be dropped.
    for (int i = 0; i < StatementCache::kCapacity + 10; ++i) {
        sql().scalar(QStringLiteral("SELECT %1").arg(i));
    }
    EXPECT_EQ(sql().cachedStatementCount(), StatementCache::kCapacity);
    // The newest are kept.
    SqlStatement newest =
        sql().prepare(QStringLiteral("SELECT %1").arg(StatementCache::kCapacity + 9));
    EXPECT_EQ(runsOf(newest), 1);
    SqlStatement oldest = sql().prepare(QStringLiteral("SELECT 0"));
    EXPECT_EQ(runsOf(oldest), 0);
}

TEST_F(StatementCacheTest, AStatementHeldAcrossCloseEndsWithItsOwnerAndTheFileReopens)
{
    auto& helper = DatabaseHelper::instance();
    {
        SqlStatement held = sql().prepare(kNames);
        ASSERT_TRUE(held.step());
        // Closes the helper while a statement is between two rows. The next call of sql() comes
        // after the held statement has ended and has to open the file again.
        helper.close();
        EXPECT_EQ(held.columnText(1), QStringLiteral("Ali"));  // the old connection lives on
    }
    sql().executeScript(QStringLiteral("INSERT INTO cache_probe (name) VALUES ('Can')"));
    EXPECT_EQ(names(), (QStringList{"Ali", "Veli", "Ayşe", "Can"}));
    SqlStatement fresh = sql().prepare(kNames);
    EXPECT_EQ(runsOf(fresh), 1);  // prepared on the new connection, once so far
}
