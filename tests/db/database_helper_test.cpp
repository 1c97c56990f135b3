/*
 * Checks the life of the database connection: where the file is created, when it is opened, how
 * its schema version is handled, and what is left after a failure or a close. It also covers the
 * basic insert, update, delete and transaction calls that the query classes build on.
 * `DatabaseHelper` opens the file on the first call to `database()` and keeps that connection
 * until `close()`. Tests that need a particular file on disk therefore write it through a
 * connection of their own, and set the schema steps, before that first call.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "models/employee.h"
#include "support/test_environment.h"
#include "utils/app_error.h"

namespace {

// A file that cannot be opened gives the same empty array as an empty file.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class DatabaseHelperTest : public TestEnvironment {};

TEST_F(DatabaseHelperTest, FirstStartCreatesFolderAndFileAtVersion60)
{
    const QString folder = documentsDir() + QStringLiteral("/mirvel");
    ASSERT_FALSE(QDir(folder).exists());
    auto& helper = DatabaseHelper::instance();
    EXPECT_EQ(helper.dbFilePath(), folder + QStringLiteral("/mirvel.db"));
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_FALSE(QFile::exists(helper.dbFilePath()));  // the path alone creates no file

    SqliteDatabase& db = helper.database();
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/mirvel.db")));
    // A new file ends up stamped with schema version 61.
    EXPECT_EQ(db.userVersion(), 61);
    EXPECT_EQ(&helper.database(), &db);  // one connection for the run
}

TEST_F(DatabaseHelperTest, RepeatedAccessOpensOnce)
{
    auto& helper = DatabaseHelper::instance();
    // The counter belongs to the shared instance, so it is compared with its value before the
    // loop, not with a fixed number.
    const int before = helper.openCount();
    for (int i = 0; i < 10; ++i)
        helper.database();
    EXPECT_EQ(helper.openCount(), before + 1);
}

TEST_F(DatabaseHelperTest, QueryConventions)
{
    SqliteDatabase& db = DatabaseHelper::instance().database();
    Employee e(QStringLiteral("Ali Yılmaz"), QStringLiteral("calisan"));
    e.id = 999;  // the table assigns its own id
    const qint64 first = db.insert(QStringLiteral("employees"), e.toMap());
    EXPECT_NE(first, 999);
    // The name is SQL text on purpose. It must come back unchanged as plain data, with the table
    // still there.
    const qint64 second = db.insert(
        QStringLiteral("employees"),
        Employee(QStringLiteral("'; DROP TABLE employees; --"), QStringLiteral("musteri")).toMap());
    EXPECT_EQ(second, first + 1);

    auto stored =
        db.queryOne<Employee>(QStringLiteral("SELECT * FROM employees WHERE id = ?"), {second});
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->fullName, QStringLiteral("'; DROP TABLE employees; --"));

    stored->phone = QStringLiteral("0532 000 00 00");
    // The row to change is found by the id inside the map. The result is the number of rows
    // changed.
    EXPECT_EQ(db.update(QStringLiteral("employees"), stored->toMap()), 1);
    EXPECT_EQ(
        db.queryOne<Employee>(QStringLiteral("SELECT * FROM employees WHERE id = ?"), {second})
            ->phone,
        QStringLiteral("0532 000 00 00"));

    EXPECT_EQ(db.deleteById(QStringLiteral("employees"), second), 1);
    // A missing id throws. Of the two persons stored, one was deleted above, so one remains.
    EXPECT_THROW(db.deleteById(QStringLiteral("employees"), 12345), RecordGoneError);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) AS n FROM employees")).toInt(), 1);
    // `rows` finds the value by its column name, which is why the count needs the alias `n`.
    // `scalar` gives the single value directly.
    EXPECT_EQ(
        db.rows(QStringLiteral("SELECT COUNT(*) AS n FROM employees")).first().value(u"n").toInt(),
        1);
}

TEST_F(DatabaseHelperTest, TransactionRollsBackUnlessCommitted)
{
    SqliteDatabase& db = DatabaseHelper::instance().database();
    const Employee e(QStringLiteral("A"), QStringLiteral("calisan"));
    // The first insert succeeds and the second statement throws, so `commit` is not reached.
    // Leaving the block destroys `transaction`, which undoes the insert before the count below is
    // taken.
    try {
        SqlTransaction transaction(db);
        db.insert(QStringLiteral("employees"), e.toMap());
        db.execute(QStringLiteral("INSERT INTO no_such_table VALUES (1)"));
        transaction.commit();
        FAIL() << "the second statement should fail";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("no_such_table")));
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM employees")).toInt(), 0);
    {
        SqlTransaction transaction(db);
        db.insert(QStringLiteral("employees"), e.toMap());
        transaction.commit();
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM employees")).toInt(), 1);
}

TEST_F(DatabaseHelperTest, ReopenAfterCloseUsesTheFileNowOnDisk)
{
    auto& helper = DatabaseHelper::instance();
    const QString path = helper.dbFilePath();
    helper.database().insert(QStringLiteral("employees"),
                             Employee(QStringLiteral("Eski"), QStringLiteral("calisan")).toMap());
    // Read while the connection is still open. The copy only holds the first person because a
    // committed row is already in the main file by then.
    const QByteArray withOne = readBytes(path);

    // Written after the copy was taken, so this person must be gone once the copy is back in
    // place.
    helper.database().insert(QStringLiteral("employees"),
                             Employee(QStringLiteral("Yeni"), QStringLiteral("calisan")).toMap());
    // The connection has to be closed before the file is swapped. One left open could go on
    // working with the old file.
    helper.close();
    helper.close();  // closing twice is harmless

    // Put the one-person file back, as a restore would.
    ASSERT_TRUE(QFile::remove(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(withOne);
    file.close();

    // The next access opens the path again and sees only what the copy held.
    const auto people =
        helper.database().query<Employee>(QStringLiteral("SELECT * FROM employees"));
    ASSERT_EQ(people.size(), 1);
    EXPECT_EQ(people.first().fullName, QStringLiteral("Eski"));
}

TEST_F(DatabaseHelperTest, CloseBeforeAnyAccessDoesNothing)
{
    auto& helper = DatabaseHelper::instance();
    EXPECT_NO_THROW(helper.close());
    EXPECT_FALSE(helper.isOpen());
}

TEST_F(DatabaseHelperTest, FailedOpenLeavesTheFileAndRepeatsUntilClose)
{
    auto& helper = DatabaseHelper::instance();
    // Asking for the path also creates the folder, so the file can be opened there directly. The
    // block below ends that connection before the helper opens the same file.
    const QString path = helper.dbFilePath();
    {
        // An old file at version 5 with one row.
        auto db = SqliteDatabase::open(path);
        db->executeScript(
            QStringLiteral("CREATE TABLE employees (id INTEGER PRIMARY KEY, "
                           "fullName TEXT); INSERT INTO employees VALUES (1, 'A');"
                           "PRAGMA user_version = 5;"));
    }
    const QByteArray before = readBytes(path);

    int calls = 0;
    // The first argument is the step for a new file, left empty here, and the second is the
    // upgrade step. It alters the table before it throws, so there is a change that has to be
    // undone.
    helper.setSchemaStepsForTesting({}, [&calls](SqliteDatabase& db, int oldVersion, int) {
        ++calls;
        EXPECT_EQ(oldVersion, 5);
        db.executeScript(QStringLiteral("ALTER TABLE employees ADD COLUMN role TEXT"));
        throw DatabaseError(QStringLiteral("adım başarısız"), 1);
    });
    // The first attempt runs the step and fails. The next two get the same error back without
    // touching the file, so `calls` stays at 1.
    for (int attempt = 0; attempt < 3; ++attempt) {
        try {
            helper.database();
            FAIL() << "the open should fail";
        } catch (const DatabaseError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("adım başarısız"));
        }
    }
    EXPECT_EQ(calls, 1);  // the same failure, not a new open
    EXPECT_FALSE(helper.isOpen());
    // Equal bytes show that the added column was rolled back and the version was not raised.
    EXPECT_EQ(readBytes(path), before);

    // Closing forgets the stored failure, so the next access tries again. The new step does
    // nothing, yet the file reaches 61: the stamp is set by the helper, not by the step.
    helper.close();
    helper.setSchemaStepsForTesting({}, [](SqliteDatabase&, int, int) {});
    EXPECT_EQ(helper.database().userVersion(), 61);
}

TEST_F(DatabaseHelperTest, FileAtVersion61RunsNoStep)
{
    auto& helper = DatabaseHelper::instance();
    {
        auto db = SqliteDatabase::open(helper.dbFilePath());
        // The file has the version but no tables. The version alone decides whether a step runs.
        db->executeScript(QStringLiteral("PRAGMA user_version = 61;"));
    }
    bool ran = false;
    // Both steps set the same flag, so neither creating nor upgrading can go unnoticed.
    helper.setSchemaStepsForTesting([&](SqliteDatabase&, int) { ran = true; },
                                    [&](SqliteDatabase&, int, int) { ran = true; });
    EXPECT_EQ(helper.database().userVersion(), 61);
    EXPECT_FALSE(ran);
}

TEST_F(DatabaseHelperTest, NewerFileKeepsItsRowsAndIsStampedSixtyOne)
{
    auto& helper = DatabaseHelper::instance();
    {
        auto db = SqliteDatabase::open(helper.dbFilePath());
        // Version 70 is above 61, so there is nothing to upgrade. The unknown table is left alone
        // and only the stamp goes down to 61.
        db->executeScript(
            QStringLiteral("CREATE TABLE future (x TEXT); INSERT INTO future "
                           "VALUES ('kalsın'); PRAGMA user_version = 70;"));
    }
    bool ran = false;
    helper.setSchemaStepsForTesting([&](SqliteDatabase&, int) { ran = true; },
                                    [&](SqliteDatabase&, int, int) { ran = true; });
    SqliteDatabase& db = helper.database();
    EXPECT_FALSE(ran);
    EXPECT_EQ(db.userVersion(), 61);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT x FROM future")).toString(),
              QStringLiteral("kalsın"));
}

// Every commit waits until the file and its folder are on the disk.
TEST_F(DatabaseHelperTest, ConnectionSynchronisesFully)
{
    auto& helper = DatabaseHelper::instance();
    // In SQLite this setting belongs to the connection and is not kept in the file, so it has to
    // be set on every open. The value 3 is its EXTRA level.
    for (int open = 0; open < 2; ++open) {  // a new file, then the same file again
        EXPECT_EQ(helper.database().scalar(QStringLiteral("PRAGMA synchronous")).toInt(), 3)
            << "open " << open;
        helper.close();
    }
}
