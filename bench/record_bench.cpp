/*
 * Fills a temporary database with generated persons, then times one SELECT over them, first as
 * Employee records and then through rawStepLoop. Each benchmark builds its own file before its
 * timed loop, and both use kQuery, so row count, columns and sort order match.
 */
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "db/database_helper.h"
#include "db/sqlite_database.h"
#include "models/employee.h"
#include "raw_step_loop.h"

// Reading persons through the record kit beside a raw sqlite3_step loop that reads the same
// columns into the same kinds of values. The kit should cost little over the raw loop.
namespace {

// Members are destroyed in reverse order, so db closes its file before dir removes the directory;
// keep dir declared first.
struct PersonsFile {
    QTemporaryDir dir;
    std::unique_ptr<SqliteDatabase> db;

    explicit PersonsFile(int count)
    {
        db = SqliteDatabase::open(dir.filePath(QStringLiteral("bench.db")));
        DatabaseHelper::onCreate(*db, DatabaseHelper::kSchemaVersion);
        // One transaction around all the inserts spares a separate commit for each person.
        SqlTransaction transaction(*db);
        for (int i = 0; i < count; ++i) {
            Employee e(QStringLiteral("Kişi %1 Yılmaz").arg(i), QStringLiteral("calisan"));
            e.phone = QStringLiteral("0532 %1").arg(i);
            e.aliases = {QStringLiteral("K%1").arg(i)};
            // Wages cycle from 900 to 949: person 125 gets 925.
            e.dailyWage = 900 + i % 50;
            db->insert(QStringLiteral("employees"), e.toMap());
        }
        transaction.commit();
    }
};

const QString kQuery = QStringLiteral("SELECT * FROM employees ORDER BY fullName");

void BM_EmployeesThroughRecordKit(benchmark::State& state)
{
    PersonsFile file(int(state.range(0)));
    for (auto _ : state) {
        const QList<Employee> people = file.db->query<Employee>(kQuery);
        benchmark::DoNotOptimize(people.size());
    }
}

void BM_EmployeesRawStepLoop(benchmark::State& state)
{
    PersonsFile file(int(state.range(0)));
    // Converted once outside the loop; sql has to outlive it, since constData() points into its
    // buffer.
    const QByteArray sql = kQuery.toUtf8();
    for (auto _ : state) {
        benchmark::DoNotOptimize(rawStepLoop(file.db->handle(), sql.constData()));
    }
}

}  // namespace

BENCHMARK(BM_EmployeesThroughRecordKit)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmployeesRawStepLoop)->Arg(10000)->Unit(benchmark::kMillisecond);
