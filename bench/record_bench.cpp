#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "db/database_helper.h"
#include "db/sqlite_database.h"
#include "models/employee.h"

// Reading persons through the record kit beside a raw sqlite3_step loop that reads the same
// columns into the same kinds of values. The kit should cost little over the raw loop.
namespace {

struct PersonsFile {
    QTemporaryDir dir;
    std::unique_ptr<SqliteDatabase> db;

    explicit PersonsFile(int count)
    {
        db = SqliteDatabase::open(dir.filePath(QStringLiteral("bench.db")));
        DatabaseHelper::onCreate(*db, DatabaseHelper::kSchemaVersion);
        SqlTransaction transaction(*db);
        for (int i = 0; i < count; ++i) {
            Employee e(QStringLiteral("Kişi %1 Yılmaz").arg(i), QStringLiteral("calisan"));
            e.phone = QStringLiteral("0532 %1").arg(i);
            e.aliases = {QStringLiteral("K%1").arg(i)};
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
    const QByteArray sql = kQuery.toUtf8();
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(file.db->handle(), sql.constData(), -1, &stmt, nullptr);
        qint64 checksum = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const int columns = sqlite3_column_count(stmt);
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_TEXT: {
                    const QString text = QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                        sqlite3_column_bytes(stmt, c));
                    checksum += text.size();
                    break;
                }
                case SQLITE_INTEGER:
                    checksum += sqlite3_column_int64(stmt, c);
                    break;
                case SQLITE_FLOAT:
                    checksum += qint64(sqlite3_column_double(stmt, c));
                    break;
                default:
                    break;
                }
            }
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(checksum);
    }
}

}  // namespace

BENCHMARK(BM_EmployeesThroughRecordKit)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmployeesRawStepLoop)->Arg(10000)->Unit(benchmark::kMillisecond);
