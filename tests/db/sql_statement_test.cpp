/*
 * Checks two rules of the statement layer on a real database. Numbers that are not finite must be
 * refused at binding, whichever way the write arrives: through the typed queries or as plain SQL.
 * Column positions must be taken after a statement's first step, since SQLite may prepare it again
 * there. The first test tries every writer with every bad value and compares the data with a copy
 * taken beforehand; the second swaps the table under a prepared statement.
 */
#include <QStringList>

#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "db/schema_tables.h"
#include "support/db_probe.h"
#include "support/test_environment.h"
#include "utils/app_error.h"

using DbProbe::count;

class SqlStatementTest : public TestEnvironment {
protected:
    DatabaseHelper& db() { return DatabaseHelper::instance(); }
    SqliteDatabase& sql() { return db().database(); }

    qint64 book = 0;
    qint64 worker = 0;
};

// Stored, a NaN or an infinity would make every later read of its list fail; it is refused
// where values are bound, naming the column.
TEST_F(SqlStatementTest, NumbersThatAreNotFiniteAreRefusedBeforeTheyAreStored)
{
    struct Writer {
        const char* name;
        std::function<void(double)> write;
        QString column;
    };
    // The lambdas capture this, so they read book and worker when they are called. That is why the
    // table can be built before the two ids are filled in below.
    const Writer writers[] = {
        {"a new cash entry",
         [this](double amount) {
             db().cash().insertCash(CashEntry(book, amount, true, QStringLiteral("Satış")));
         },
         QStringLiteral("amount")},
        {"a changed cash entry",
         [this](double amount) {
             // The entry is read afresh for every value. It is the one stored below, because the
             // refused inserts must leave nothing behind.
             CashEntry entry = db().cash().getCashEntries(book).first();
             entry.amount = amount;
             db().cash().updateCash(entry);
         },
         QStringLiteral("amount")},
        {"a day of attendance",
         [this](double overtime) {
             db().persons().setAttendance(
                 AttendanceEntry(worker, 20240301, AttendanceStatus::tamGun, overtime));
         },
         QStringLiteral("overtime")},
        {"a statement with plain placeholders",
         [this](double amount) {
             // With plain placeholders there is no column name to report, so the message gives the
             // position instead: book is value 1 and amount is value 2.
             sql().execute(
                 QStringLiteral(
                     "UPDATE cash_entries SET note = 'x' WHERE bookId = ? AND amount = ?"),
                 {book, amount});
         },
         QStringLiteral("2. değer")},
    };
    const double values[] = {std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};

    book = db().cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
    worker = *db().persons()
                  .insertEmployee(Employee(QStringLiteral("Ali"), QStringLiteral("calisan")))
                  .id;
    const qint64 entry = db().cash().insertCash(CashEntry(book, 100, true, QStringLiteral("İlk")));
    // Taken after the setup writes, so any rows and log lines these made belong to the starting
    // point. A refused write must add neither data nor a log line.
    const QList<CashEntry> before = db().cash().getCashEntries(book);
    const int logLines = count(QStringLiteral("activity_log"));

    for (const Writer& w : writers) {
        for (const double value : values) {
            SCOPED_TRACE(std::string(w.name) + " " + std::to_string(value));
            try {
                w.write(value);
                // Records the failure without leaving the test, so the remaining values and
                // writers are still tried.
                ADD_FAILURE() << "the value should be refused";
            } catch (const AppError& error) {
                EXPECT_EQ(error.message(), QStringLiteral("Geçersiz sayı: ") + w.column +
                                               QStringLiteral(" alanı sayı olmalı."));
            }
            EXPECT_EQ(db().cash().getCashEntries(book), before);
            EXPECT_EQ(count(QStringLiteral("attendance")), 0);
            EXPECT_EQ(count(QStringLiteral("activity_log")), logLines);
        }
    }
    // A float is checked as well, and finite numbers pass.
    EXPECT_THROW(sql().execute(QStringLiteral("UPDATE cash_entries SET amount = ?"),
                               {QVariant(std::numeric_limits<float>::infinity())}),
                 AppError);
    // Negative zero is finite and must pass. The result is the number of changed rows, 1 for the
    // single id.
    EXPECT_EQ(sql().execute(QStringLiteral("UPDATE cash_entries SET amount = ? WHERE id = ?"),
                            {-0.0, entry}),
              1);
}

// A statement that SQLite prepares again on its first step (the schema changed after it was
// prepared) reads its rows by the columns it has then.
TEST_F(SqlStatementTest, ColumnsAreReadAfterTheFirstStep)
{
    db().cash().insertCashBook(CashBook(QStringLiteral("Eski")));
    // Prepared but not stepped yet, so it still has the old column order and does not block the
    // drop of the table.
    SqlStatement statement = sql().prepare(QStringLiteral("SELECT * FROM cash_books"));

    // The same table made again with its columns in the opposite order.
    QStringList columns{QStringLiteral("id INTEGER PRIMARY KEY AUTOINCREMENT")};
    for (const SchemaTables::Column& column : SchemaTables::table("cash_books").columns) {
        // Putting each column in front reverses the order: id starts the list and ends up last.
        columns.prepend(QString::fromLatin1(column.name) + QLatin1Char(' ') +
                        QString::fromLatin1(column.definition));
    }
    sql().executeScript(QStringLiteral("DROP TABLE cash_books; CREATE TABLE cash_books (%1);")
                            .arg(columns.join(QStringLiteral(", "))));
    CashBook book(QStringLiteral("Banka"));
    book.isBank = true;
    book.iban = QStringLiteral("TR00 0001");
    book.bankName = QStringLiteral("Ziraat");
    book.createdAt = 1700000000000;
    book.id = sql().insert(QStringLiteral("cash_books"), book.toMap());

    EXPECT_EQ(statement.readAll<CashBook>(), QList<CashBook>{book});
}
