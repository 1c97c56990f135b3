/*
 * Checks the upgrade of database files from versions 1 to 60 to version 61, and that a failed
 * upgrade leaves the file as it was. Old files are written from the golden layouts through a raw
 * connection; the helper's first database() call then runs the newer steps in one transaction. The
 * result is compared with the golden layout and with rows dumped before the open. Single steps
 * also go straight to SchemaMigrations::runStep, to pin which column errors it may ignore. The raw
 * connection has to be gone before the helper opens the file.
 */
#include <QFile>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "db/schema_migrations.h"
#include "support/fake_clock.h"
#include "support/schema_golden.h"
#include "support/test_environment.h"
#include "utils/app_error.h"

namespace {

// Noon UTC in milliseconds. The tests set the clock to it, so that the createdAt written by an
// upgrade can be compared exactly.
constexpr qint64 kNow = 1709640000000;  // 5 March 2024

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A file as the program of `version` left it, with `rows` rows in every table.
void writeOldFile(const QString& path, int version, int rows, const QString& extraSql = {})
{
    // The connection is local, so the file is free again for other connections when the function
    // returns.
    auto db = SqliteDatabase::open(path);
    SqlTransaction transaction(*db);
    SchemaGolden::writeLayoutOfVersion(*db, version);
    SchemaGolden::fillRows(*db, rows);
    // Runs after the layout and the rows are in place, because the extra SQL may rename a table or
    // build on one.
    if (!extraSql.isEmpty()) {
        db->executeScript(extraSql);
    }
    // Without the commit the transaction would be rolled back at the end of the scope and the file
    // would stay empty.
    transaction.commit();
}

// Checks that every table and column of the current layout is there once, with the type,
// NOT NULL and default that an upgrade from `fromVersion` gives it.
void expectUpgradedLayout(SqliteDatabase& db, int fromVersion)
{
    QStringList expectedNames;
    for (const auto& table : SchemaGolden::tables()) {
        expectedNames.append(QLatin1String(table.name));
    }
    QStringList names = SchemaGolden::tableNames(db);
    // Only the set of names counts, not the order in which the tables were created.
    names.sort();
    expectedNames.sort();
    EXPECT_EQ(names, expectedNames);

    for (const auto& table : SchemaGolden::tables()) {
        const QString name = QLatin1String(table.name);
        SCOPED_TRACE(name.toStdString());
        QMap<QString, SchemaGolden::ColumnInfo> actual;
        for (const auto& info : SchemaGolden::columnsOf(db, name)) {
            // Checked before the insert, since a map would silently replace a first column of the
            // same name.
            EXPECT_FALSE(actual.contains(info.name)) << info.name.toStdString();
            actual.insert(info.name, info);
        }
        // Equal counts, together with finding each expected column below, rule out extra columns.
        EXPECT_EQ(actual.size(), qsizetype(table.columns.size()));
        for (const auto& column : table.columns) {
            SCOPED_TRACE(column.name);
            // The expectation depends on the start version. SQLite adds a NOT NULL column to an
            // existing table only with a default that is not null, so an added column can differ
            // from the same column in a newly created table.
            const auto expected = SchemaGolden::upgradedColumn(table, column, fromVersion);
            const auto found = actual.find(QLatin1String(column.name));
            // Guards the use of `found`. A failed ASSERT leaves only this function, and the
            // calling test goes on.
            ASSERT_NE(found, actual.end());
            EXPECT_EQ(found->type, SchemaGolden::typeName(expected.type));
            EXPECT_EQ(found->notNull, expected.notNull);
            // A null pointer stands for a column without a default, which is not the same as a
            // default of an empty text.
            if (expected.defaultValue == nullptr) {
                EXPECT_TRUE(found->defaultValue.isNull());
            } else {
                EXPECT_EQ(found->defaultValue.toString(), QString::fromUtf8(expected.defaultValue));
            }
        }
    }
}

const SchemaGolden::Column& goldenColumn(const SchemaGolden::Table& table, const QString& name)
{
    for (const auto& column : table.columns) {
        if (name == QLatin1String(column.name)) {
            return column;
        }
    }
    // A reference has to be returned in any case, so the failure is recorded and the first column
    // stands in.
    ADD_FAILURE() << "no column " << name.toStdString() << " in " << table.name;
    return table.columns.front();
}

// Null is handled first, because a null value and an empty text both turn into "". The rest is
// compared as text, so that a 0 held as int equals a 0 held as qint64.
bool sameValue(const QVariant& actual, const QVariant& expected)
{
    if (expected.isNull() || actual.isNull()) {
        return expected.isNull() == actual.isNull();
    }
    return actual.toString() == expected.toString();
}

}  // namespace

class UpgradeFromEveryVersion : public TestEnvironment,
                                public ::testing::WithParamInterface<int> {};

TEST_P(UpgradeFromEveryVersion, KeepsEveryRowAndEndsWithTheCurrentLayout)
{
    const int version = GetParam();
    // Set before the helper opens the file, because the upgrade stamps the current time on the
    // book it makes.
    FakeClock clock(kNow);
    auto& helper = DatabaseHelper::instance();
    writeOldFile(helper.dbFilePath(), version, 2);
    QList<SchemaGolden::TableRows> before;
    {
        // Read through a raw connection, since opening with the helper would already upgrade the
        // file.
        auto raw = SqliteDatabase::open(helper.dbFilePath());
        before = SchemaGolden::dumpRows(*raw);
    }

    SqliteDatabase& db = helper.database();
    // The version is written as a number here, so a new schema version needs this line and the
    // range of the test parameters raised together.
    EXPECT_EQ(db.userVersion(), 61);
    expectUpgradedLayout(db, version);

    QSet<QString> oldTables;
    const auto newRows = SchemaGolden::dumpRows(db);
    for (const auto& [table, oldRows] : before) {
        SCOPED_TRACE(table.toStdString());
        oldTables.insert(table);
        const auto& golden = SchemaGolden::table(table);
        const auto now = std::find_if(newRows.begin(), newRows.end(),
                                      [&](const auto& t) { return t.table == table; });
        ASSERT_NE(now, newRows.end());
        ASSERT_EQ(now->rows.size(), oldRows.size());
        for (qsizetype i = 0; i < oldRows.size(); ++i) {
            const QVariantMap& oldRow = oldRows[i];
            const QVariantMap& newRow = now->rows[i];
            // Walks the new row, so that added columns are seen too. An old column must keep its
            // value, and an added one must hold its default. The exception is bookId: a file of
            // version 8 has two cash entries, and both must end in book 1, the first row of the
            // new table.
            for (auto it = newRow.begin(); it != newRow.end(); ++it) {
                SCOPED_TRACE(it.key().toStdString());
                if (oldRow.contains(it.key())) {
                    EXPECT_EQ(it.value(), oldRow.value(it.key()));
                } else if (table == QLatin1String("cash_entries") &&
                           it.key() == QLatin1String("bookId")) {
                    // Moved into the book that the upgrade made for them.
                    EXPECT_EQ(it.value().toLongLong(), 1);
                } else {
                    const auto column = SchemaGolden::upgradedColumn(
                        golden, goldenColumn(golden, it.key()), version);
                    EXPECT_TRUE(sameValue(it.value(), SchemaGolden::defaultValue(column)))
                        << it.value().toString().toStdString();
                }
            }
        }
    }

    // Tables the upgrade made start empty, but for the book of the old cash entries.
    for (const auto& [table, rows] : newRows) {
        // The rows of these tables were compared above.
        if (oldTables.contains(table)) {
            continue;
        }
        // Only a file of version 8 has cash entries but no books. Older files have no entries to
        // move, and from version 9 on the table is already there.
        if (table == QLatin1String("cash_books") && version == 8) {
            ASSERT_EQ(rows.size(), 1);
            EXPECT_EQ(rows.first().value(QStringLiteral("name")).toString(),
                      QStringLiteral("Genel Kasa"));
            EXPECT_EQ(rows.first().value(QStringLiteral("createdAt")).toLongLong(), kNow);
            EXPECT_EQ(rows.first().value(QStringLiteral("isBank")).toInt(), 0);
        } else {
            EXPECT_TRUE(rows.isEmpty()) << table.toStdString();
        }
    }
}

// The end of Range is not included, so versions 1 to 60 run, named from1 to from60.
INSTANTIATE_TEST_SUITE_P(Versions, UpgradeFromEveryVersion, ::testing::Range(1, 61),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "from" + std::to_string(info.param);
                         });

class SchemaMigrationsTest : public TestEnvironment {};

TEST_F(SchemaMigrationsTest, CashEntriesOfVersionEightMoveIntoOneBook)
{
    struct Case {
        const char* name;
        int version;
        int entries;
        int expectedBooks;
    };
    // A book is made only when there are entries that need one. In a file of version 9 the entries
    // lacking a book are left alone, and their bookId reads as 0.
    const Case cases[] = {
        {"three entries before cash books", 8, 3, 1},
        {"no entries before cash books", 8, 0, 0},
        {"cash books already there", 9, 3, 0},
    };
    FakeClock clock(kNow);
    auto& helper = DatabaseHelper::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Closed first, so that the file can be removed and the next database() call opens the new
        // one instead of returning the old connection.
        helper.close();
        QFile::remove(helper.dbFilePath());
        {
            auto raw = SqliteDatabase::open(helper.dbFilePath());
            SchemaGolden::writeLayoutOfVersion(*raw, c.version);
            for (int i = 0; i < c.entries; ++i) {
                // The amounts 100, 101 and 102 tell the rows apart, so the check below also
                // notices swapped or altered entries.
                raw->execute(QStringLiteral("INSERT INTO cash_entries (ts, amount, isIncome, "
                                            "note) VALUES (?, ?, 1, 'Tahsilat')"),
                             {kNow - i, 100.0 + i});
            }
        }
        SqliteDatabase& db = helper.database();
        const auto books = db.rows(QStringLiteral("SELECT * FROM cash_books"));
        ASSERT_EQ(books.size(), c.expectedBooks);
        // The id that each entry must point to: that of the new book, or 0 when none was made.
        const qint64 target = c.expectedBooks == 1 ? books.first().value(u"id").toLongLong() : 0;
        if (c.expectedBooks == 1) {
            EXPECT_EQ(books.first().value(u"name").toString(), QStringLiteral("Genel Kasa"));
            EXPECT_EQ(books.first().value(u"createdAt").toLongLong(), kNow);
        }
        const auto entries = db.rows(QStringLiteral("SELECT * FROM cash_entries ORDER BY id"));
        ASSERT_EQ(entries.size(), c.entries);
        for (int i = 0; i < c.entries; ++i) {
            EXPECT_EQ(entries[i].value(u"bookId").toLongLong(), target);
            EXPECT_EQ(entries[i].value(u"amount").toDouble(), 100.0 + i);
        }
    }
}

TEST_F(SchemaMigrationsTest, FileAtCurrentVersionRunsNoStepEvenWithTablesMissing)
{
    auto& helper = DatabaseHelper::instance();
    {
        auto raw = SqliteDatabase::open(helper.dbFilePath());
        SchemaGolden::writeLayoutOfVersion(*raw, 1);
        // Overwrites the version that the layout of version 1 brought along, so the stamp and the
        // tables disagree.
        raw->setUserVersion(61);
    }
    SqliteDatabase& db = helper.database();
    // The helper goes by the stamp alone. It neither adds the missing tables nor the later columns
    // of employees.
    EXPECT_EQ(SchemaGolden::tableNames(db), QStringList({"employees", "documents"}));
    EXPECT_EQ(SchemaGolden::columnsOf(db, QStringLiteral("employees")).size(), 5);
}

// An ignored column error must leave the opening transaction running, or the steps after it
// would be committed one by one.
TEST_F(SchemaMigrationsTest, IgnoredColumnErrorKeepsTheTransaction)
{
    SqliteDatabase& db = DatabaseHelper::instance().database();
    const auto& steps = SchemaMigrations::steps();
    // Looked up by its version, so the test does not depend on the position of the step in the
    // list.
    const auto step55 =
        std::find_if(steps.begin(), steps.end(), [](const auto& s) { return s.version == 55; });
    ASSERT_NE(step55, steps.end());
    {
        // Never committed, so the end of the block rolls it back.
        SqlTransaction transaction(db);
        db.execute(QStringLiteral("INSERT INTO employees (fullName, createdAt) VALUES ('A', 1)"));
        EXPECT_NO_THROW(SchemaMigrations::runStep(db, *step55));  // both columns exist
        // SQLite returns 0 here while a transaction is open.
        EXPECT_EQ(sqlite3_get_autocommit(db.handle()), 0);
    }
    // The row is gone with the rollback. Had the step ended the transaction, the insert could have
    // stayed in the file.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM employees")).toInt(), 0);
}

// Of the errors of a column addition only "duplicate column name" is ignored; the step goes
// on within the same transaction.
TEST_F(SchemaMigrationsTest, OnlyADuplicateColumnIsIgnored)
{
    struct Case {
        const char* name;
        const char* table;
        const char* column;
        bool ignored;
    };
    // SQLite refuses to add a column in all three cases, but only in the first is the wanted
    // column already there. Ignoring the other two would let an upgrade go on without it.
    const Case cases[] = {
        {"a column that is there", "employees", "fullName TEXT", true},
        {"a table that is missing", "no_such_table", "x TEXT", false},
        {"a view", "employee_names", "x TEXT", false},
    };
    SqliteDatabase& db = DatabaseHelper::instance().database();
    db.executeScript(
        QStringLiteral("CREATE VIEW employee_names AS SELECT fullName FROM employees"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The step goes to runStep directly, so its number is not weighed against the version of
        // the file. It has one action, whose error therefore decides the outcome.
        const SchemaMigrations::Step step{99,
                                          {{SchemaMigrations::Action::Kind::AddColumn,
                                            QLatin1String(c.table), QLatin1String(c.column)}}};
        // One transaction for each case, rolled back at the end of the turn, so no case sees the
        // changes of another.
        SqlTransaction transaction(db);
        if (c.ignored) {
            EXPECT_NO_THROW(SchemaMigrations::runStep(db, step));
        } else {
            EXPECT_THROW(SchemaMigrations::runStep(db, step), DatabaseError);
        }
        // Holds for the thrown errors too: such an error undoes its own statement, and ending the
        // transaction is left to the caller.
        EXPECT_TRUE(db.inTransaction());
    }
}

// When SQLite itself ends the transaction with a column error (here an interrupt, as a full
// disk or an I/O error can), the error is no longer harmless and must stop the upgrade.
TEST_F(SchemaMigrationsTest, ColumnErrorThatEndedTheTransactionIsNotIgnored)
{
    // In a file of version 54 the columns of step 55 are still missing, so an error cannot be a
    // duplicate column. The file is opened directly, as the helper would upgrade it.
    writeOldFile(DatabaseHelper::instance().dbFilePath(), 54, 1);
    auto db = SqliteDatabase::open(DatabaseHelper::instance().dbFilePath());
    const auto& steps = SchemaMigrations::steps();
    const auto step55 =
        std::find_if(steps.begin(), steps.end(), [](const auto& s) { return s.version == 55; });
    ASSERT_NE(step55, steps.end());
    SqlTransaction transaction(*db);
    // Gives the transaction a pending write that is lost when SQLite rolls it back.
    db->execute(QStringLiteral("INSERT INTO employees (fullName, createdAt) VALUES ('A', 1)"));
    // Called after every single instruction of SQLite's virtual machine; the non-zero result
    // interrupts the running statement.
    sqlite3_progress_handler(
        db->handle(), 1, [](void*) { return 1; }, nullptr);
    EXPECT_THROW(SchemaMigrations::runStep(*db, *step55), DatabaseError);
    // Removed at once, or it would interrupt each later statement on this connection as well.
    sqlite3_progress_handler(db->handle(), 0, nullptr, nullptr);
    // Non-zero means that no transaction is open any more, so SQLite itself has ended it although
    // `transaction` is still in scope.
    EXPECT_NE(sqlite3_get_autocommit(db->handle()), 0);
}

struct FailingUpgrade {
    // Also becomes the suffix of the test name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    int version;
    const char* obstacle;      // put into the old file
    const char* removeIt;      // takes the obstacle away again
    const char* errorMention;  // a word of SQLite's message
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FailingUpgrade. Failure messages then show the name of the case instead of raw bytes.
void PrintTo(const FailingUpgrade& c, std::ostream* os)
{
    *os << c.name;
}

class FailingUpgradeTest : public TestEnvironment,
                           public ::testing::WithParamInterface<FailingUpgrade> {};

TEST_P(FailingUpgradeTest, LeavesTheFileAsItWasAndReportsTheError)
{
    const FailingUpgrade& c = GetParam();
    auto& helper = DatabaseHelper::instance();
    writeOldFile(helper.dbFilePath(), c.version, 2, QLatin1String(c.obstacle));
    // Taken with the obstacle already in the file, which is the state that each failed open must
    // preserve.
    const QByteArray before = readBytes(helper.dbFilePath());

    for (int attempt = 0; attempt < 2; ++attempt) {  // a new attempt after close fails alike
        try {
            helper.database();
            FAIL() << "the open should fail";
        } catch (const DatabaseError& error) {
            EXPECT_TRUE(error.message().contains(QLatin1String(c.errorMention))) << error.what();
        }
        // A failed open must not leave a connection behind that later calls would take for an
        // upgraded database.
        EXPECT_FALSE(helper.isOpen());
        // Equal bytes cover the version stamp, the layout and the rows at once.
        EXPECT_EQ(readBytes(helper.dbFilePath()), before);
        helper.close();
    }

    {
        // Removing the obstacle is the only change made to the file. The upgrade that follows can
        // succeed only if the failed attempts left no half-made tables or columns.
        auto raw = SqliteDatabase::open(helper.dbFilePath());
        EXPECT_EQ(raw->userVersion(), c.version);
        raw->executeScript(QLatin1String(c.removeIt));
    }
    SqliteDatabase& db = helper.database();
    EXPECT_EQ(db.userVersion(), 61);
    expectUpgradedLayout(db, c.version);
}

// The first case blocks a new table, because an index already holds the name projects. In the
// second, cash_books exists but has no createdAt, so the book for the two old cash entries cannot
// be written.
INSTANTIATE_TEST_SUITE_P(
    Cases, FailingUpgradeTest,
    ::testing::Values(FailingUpgrade{"indexTakesTheNameOfANewTable", 20,
                                     "CREATE INDEX projects ON employees (fullName)",
                                     "DROP INDEX projects", "projects"},
                      FailingUpgrade{"cashBooksOfAnotherLayout", 8,
                                     "CREATE TABLE cash_books (id INTEGER PRIMARY KEY, name TEXT)",
                                     "DROP TABLE cash_books", "createdAt"},
                      // Only a duplicate column is a harmless column error: here the last
                      // step's column cannot be added, and the file must not be stamped 61
                      // without it.
                      FailingUpgrade{"viewInPlaceOfATable", 59,
                                     "ALTER TABLE poz_kalemleri RENAME TO poz_yedek; "
                                     "CREATE VIEW poz_kalemleri AS SELECT * FROM poz_yedek",
                                     "DROP VIEW poz_kalemleri; "
                                     "ALTER TABLE poz_yedek RENAME TO poz_kalemleri",
                                     "view"}),
    [](const ::testing::TestParamInfo<FailingUpgrade>& info) { return info.param.name; });

TEST_F(SchemaMigrationsTest, InjectedFailingStepUndoesTheEarlierSteps)
{
    auto& helper = DatabaseHelper::instance();
    writeOldFile(helper.dbFilePath(), 1, 3);
    const QByteArray before = readBytes(helper.dbFilePath());

    // The real steps, with a creation that cannot succeed added to step 31: by then earlier
    // steps have added columns, made tables and had column errors ignored.
    QList<SchemaMigrations::Step> steps = SchemaMigrations::steps();
    for (auto& step : steps) {
        if (step.version == 31) {
            // Appended at the end, so the real actions of step 31 have already run when the
            // creation fails.
            step.actions.append({SchemaMigrations::Action::Kind::CreateTable,
                                 QStringLiteral("employees"), QString()});
        }
    }
    int lastStepRun = 0;
    // Runs the steps above the old version up to and including the new one; a file of version 1
    // starts with step 2. The function refers to local variables of this test, so it must be
    // replaced before they go out of scope.
    helper.setSchemaStepsForTesting({}, [&](SqliteDatabase& db, int oldVersion, int newVersion) {
        for (const auto& step : steps) {
            if (step.version > oldVersion && step.version <= newVersion) {
                // Set before the step runs, so that it also names a step that throws.
                lastStepRun = step.version;
                SchemaMigrations::runStep(db, step);
            }
        }
    });
    try {
        helper.database();
        FAIL() << "the open should fail";
    } catch (const DatabaseError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("employees"))) << error.what();
    }
    // Shows that the failure came from the added action and that the steps before it had really
    // run, so there was something to undo.
    EXPECT_EQ(lastStepRun, 31);
    EXPECT_EQ(readBytes(helper.dbFilePath()), before);

    helper.close();
    // Empty functions bring the real steps back, and the next open upgrades the same file from
    // version 1.
    helper.setSchemaStepsForTesting({}, {});
    SqliteDatabase& db = helper.database();
    expectUpgradedLayout(db, 1);
    // The three rows that writeOldFile put in have outlived both the failed and the successful
    // upgrade.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM employees")).toInt(), 3);
}
