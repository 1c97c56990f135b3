/*
 * Measures what DatabaseHelper adds to reading persons and attendance from SQLite. PersonsDatabase
 * fills a temporary database on the first get(), and the benchmarks share it, reading through the
 * helper or through the same connection's raw handle. Each query has three forms: the helper's, a
 * raw loop that keeps its rows in a list, and a raw loop that drops them, so the cost of keeping
 * rows can be told from the cost of reading them. The raw readers take columns by position and so
 * depend on the column order of the tables.
 */
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <optional>

#include "db/database_helper.h"
#include "models/attendance_entry.h"
#include "models/employee.h"
#include "raw_step_loop.h"

// The person list and a month of attendance through DatabaseHelper, each beside a raw
// sqlite3_step loop over the same query that reads the same columns into the same kinds of
// values. The helper should cost at most about 1.5 times the raw loop.
namespace {

constexpr int kPersons = 10000;
constexpr int kAttendanceDays = 25;  // 400 persons × 25 days = 10,000 rows in one month
// Derived, so that persons times days stays at 10,000 when the day count divides it. The days must
// also fit into March, the month that is read back.
constexpr int kAttendancePersons = 10000 / kAttendanceDays;

// One database file in a temporary documents folder for the whole run.
class PersonsDatabase {
public:
    static PersonsDatabase& get()
    {
        static PersonsDatabase instance;
        return instance;
    }
    DatabaseHelper& helper() { return DatabaseHelper::instance(); }

private:
    PersonsDatabase()
    {
        // The folder variables are set and any open database is closed before database() is
        // called, so that the rows go into the temporary folder.
        qputenv("XDG_DOCUMENTS_DIR", m_dir.path().toUtf8());
        qputenv("HOME", m_dir.path().toUtf8());
        DatabaseHelper& helper = DatabaseHelper::instance();
        helper.close();
        SqliteDatabase& db = helper.database();
        // Held around both loops, so that the 20,000 writes share one commit instead of syncing to
        // disk one by one.
        SqlTransaction transaction(db);
        for (int i = 0; i < kPersons; ++i) {
            // Numbered downwards, from 10000 to 1, so that the rows are not stored in the order
            // the list query sorts them into.
            Employee e(QStringLiteral("Kişi %1 Yılmaz").arg(kPersons - i),
                       QStringLiteral("calisan"));
            e.phone = QStringLiteral("0532 %1").arg(i);
            e.aliases = {QStringLiteral("K%1").arg(i)};
            e.dailyWage = 900 + i % 50;
            // Two persons in three have no start date, so that the reading of optional dates meets
            // both cases.
            if (i % 3 == 0) e.startDate = 1600000000000 + i;
            helper.persons().insertEmployee(e);
        }
        for (int p = 1; p <= kAttendancePersons; ++p) {
            for (int day = 1; day <= kAttendanceDays; ++day) {
                // The status runs through the values 0 to 6, and every fourth day has 1.5 hours of
                // overtime, so the rows are not all alike. Persons are addressed by the ids 1 to
                // 400, which counts on the ids of the inserts above starting at 1.
                helper.persons().setAttendance(AttendanceEntry(
                    p, AttendanceEntry::ymdOf(2024, 3, day), static_cast<AttendanceStatus>(day % 7),
                    day % 4 == 0 ? 1.5 : 0));
            }
        }
        transaction.commit();
    }
    // Runs before m_dir is destroyed, so the database is closed by the time its folder is deleted.
    ~PersonsDatabase() { DatabaseHelper::instance().close(); }

    QTemporaryDir m_dir;
};

// A person row as a hand-written query would keep it: the columns by position.
struct RawPerson {
    // The fields stand in the order of the columns 0 to 19, since rawPersons() fills them by
    // position; a column added or moved in the table must be followed here and there.
    qint64 id;
    QString fullName, role, phone, email, iban, bankName, invoiceAddress, photoPath, note, idNumber,
        aliases;
    qint64 color;
    double dailyWage, overtimeHourlyRate, monthlySalary;
    std::optional<qint64> startDate, endDate;
    bool isSubcontractor;
    qint64 createdAt;
};

struct RawAttendance {
    qint64 id, employeeId, ymd, status;
    double overtime;
};

QString textAt(sqlite3_stmt* stmt, int column)
{
    // The length comes from SQLite, so the text is not scanned for its end. The bytes are copied
    // into the QString because SQLite's pointer does not outlive the next step. A NULL column
    // comes as a null pointer with length 0 and gives a null QString.
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                             sqlite3_column_bytes(stmt, column));
}

std::optional<qint64> optIntAt(sqlite3_stmt* stmt, int column)
{
    // sqlite3_column_int64() reads NULL as 0, which would pass for a real date in 1970, so the
    // type is asked first.
    if (sqlite3_column_type(stmt, column) == SQLITE_NULL) return std::nullopt;
    return sqlite3_column_int64(stmt, column);
}

QList<RawPerson> rawPersons(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    // TURKCE is not one of SQLite's built-in collations and belongs to a connection, so this needs
    // the helper's own handle, not a fresh one on the same file.
    sqlite3_prepare_v2(db, "SELECT * FROM employees ORDER BY fullName COLLATE TURKCE ASC", -1,
                       &stmt, nullptr);
    QList<RawPerson> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        rows.append(RawPerson{sqlite3_column_int64(stmt, 0),
                              textAt(stmt, 1),
                              textAt(stmt, 2),
                              textAt(stmt, 3),
                              textAt(stmt, 4),
                              textAt(stmt, 5),
                              textAt(stmt, 6),
                              textAt(stmt, 7),
                              textAt(stmt, 8),
                              textAt(stmt, 9),
                              textAt(stmt, 10),
                              textAt(stmt, 11),
                              sqlite3_column_int64(stmt, 12),
                              sqlite3_column_double(stmt, 13),
                              sqlite3_column_double(stmt, 14),
                              sqlite3_column_double(stmt, 15),
                              optIntAt(stmt, 16),
                              optIntAt(stmt, 17),
                              sqlite3_column_int64(stmt, 18) == 1,
                              sqlite3_column_int64(stmt, 19)});
    }
    // Frees the statement, which would otherwise hold on to the connection and keep it from
    // closing.
    sqlite3_finalize(stmt);
    return rows;
}

QList<RawAttendance> rawAttendance(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "SELECT * FROM attendance WHERE ymd BETWEEN ? AND ?", -1, &stmt,
                       nullptr);
    // Parameters count from 1 and BETWEEN includes both ends. Dates are plain numbers, year,
    // month, day, so 20240301 to 20240331 covers the seeded days 20240301 to 20240325.
    sqlite3_bind_int64(stmt, 1, 20240301);
    sqlite3_bind_int64(stmt, 2, 20240331);
    QList<RawAttendance> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        rows.append(RawAttendance{sqlite3_column_int64(stmt, 0), sqlite3_column_int64(stmt, 1),
                                  sqlite3_column_int64(stmt, 2), sqlite3_column_int64(stmt, 3),
                                  sqlite3_column_double(stmt, 4)});
    }
    sqlite3_finalize(stmt);
    return rows;
}

void BM_GetEmployees(benchmark::State& state)
{
    // The first get() fills the database, so it has to stay outside the timed loop.
    DatabaseHelper& helper = PersonsDatabase::get().helper();
    for (auto _ : state) {
        const QList<Employee> people = helper.persons().getEmployees();
        benchmark::DoNotOptimize(people.size());
    }
    // The rate is worked out from the seeded count, not from the rows returned, so it holds only
    // while the query returns every person.
    state.SetItemsProcessed(state.iterations() * kPersons);
}

// The same rows kept in a list, as the helper keeps them: the comparison for the target.
void BM_GetEmployeesRawStepLoop(benchmark::State& state)
{
    sqlite3* db = PersonsDatabase::get().helper().database().handle();
    for (auto _ : state) {
        const QList<RawPerson> rows = rawPersons(db);
        benchmark::DoNotOptimize(rows.size());
    }
    state.SetItemsProcessed(state.iterations() * kPersons);
}

// Read and dropped value by value: no list is kept, so no memory is held between rows.
void BM_GetEmployeesRawStepLoopDiscarding(benchmark::State& state)
{
    sqlite3* db = PersonsDatabase::get().helper().database().handle();
    for (auto _ : state) {
        // The query text must stay the same as in rawPersons(), or the two raw figures no longer
        // compare.
        benchmark::DoNotOptimize(
            rawStepLoop(db, "SELECT * FROM employees ORDER BY fullName COLLATE TURKCE ASC", {}));
    }
    state.SetItemsProcessed(state.iterations() * kPersons);
}

void BM_GetAttendanceMonth(benchmark::State& state)
{
    DatabaseHelper& helper = PersonsDatabase::get().helper();
    for (auto _ : state) {
        // The month must be the one seeded in the constructor and bound in both raw attendance
        // reads.
        const QList<AttendanceEntry> month = helper.persons().getAttendanceMonth(2024, 3);
        benchmark::DoNotOptimize(month.size());
    }
    // 400 persons times 25 days: 10,000 rows for each iteration.
    state.SetItemsProcessed(state.iterations() * kAttendancePersons * kAttendanceDays);
}

void BM_GetAttendanceMonthRawStepLoop(benchmark::State& state)
{
    sqlite3* db = PersonsDatabase::get().helper().database().handle();
    for (auto _ : state) {
        const QList<RawAttendance> rows = rawAttendance(db);
        benchmark::DoNotOptimize(rows.size());
    }
    state.SetItemsProcessed(state.iterations() * kAttendancePersons * kAttendanceDays);
}

void BM_GetAttendanceMonthRawStepLoopDiscarding(benchmark::State& state)
{
    sqlite3* db = PersonsDatabase::get().helper().database().handle();
    for (auto _ : state) {
        benchmark::DoNotOptimize(rawStepLoop(
            db, "SELECT * FROM attendance WHERE ymd BETWEEN ? AND ?", {20240301, 20240331}));
    }
    state.SetItemsProcessed(state.iterations() * kAttendancePersons * kAttendanceDays);
}

}  // namespace

// Each helper read is registered just ahead of its raw counterparts, so that the figures to
// compare stand together in the output.
BENCHMARK(BM_GetEmployees)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetEmployeesRawStepLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetEmployeesRawStepLoopDiscarding)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetAttendanceMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetAttendanceMonthRawStepLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GetAttendanceMonthRawStepLoopDiscarding)->Unit(benchmark::kMillisecond);
