#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "db/database_helper.h"
#include "db/sqlite_database.h"
#include "models/cari_hareket.h"
#include "models/cash_entry.h"

// The balances of every cash book and every current account over 200,000 rows, through the
// database owner beside the same grouped sum stepped raw with sqlite3. The owner should cost
// at most a fifth more than the raw statement.
namespace {

constexpr int kRows = 200000;
constexpr int kBooks = 40;
constexpr int kPersons = 500;

class MoneyFile {
public:
    static MoneyFile& instance()
    {
        static MoneyFile file;
        return file;
    }
    SqliteDatabase& db() { return DatabaseHelper::instance().database(); }

private:
    MoneyFile()
    {
        // The owner opens the file under the documents folder; point that at a temporary home.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + QStringLiteral("/.config")).toUtf8());
        qputenv("XDG_DOCUMENTS_DIR", (m_home.path() + QStringLiteral("/Documents")).toUtf8());
        DatabaseHelper::instance().close();
        SqliteDatabase& database = db();
        SqlTransaction transaction(database);
        for (int i = 0; i < kRows; ++i) {
            CashEntry e(1 + i % kBooks, 10 + (i % 997) * 0.25, i % 3 != 0, QStringLiteral("x"));
            e.ts = 1700000000000 + i;
            database.insert(QStringLiteral("cash_entries"), e.toMap());
            CariHareket h(1 + i % kPersons,
                          i % 4 == 0 ? CariHareketTuru::odeme : CariHareketTuru::borc,
                          5 + (i % 331) * 0.5, QStringLiteral("y"));
            database.insert(QStringLiteral("cari_hareketleri"), h.toMap());
        }
        transaction.commit();
    }
    QTemporaryDir m_home;
};

double rawGroupedSum(sqlite3* handle, const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr);
    double checksum = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        checksum += double(sqlite3_column_int64(stmt, 0)) + sqlite3_column_double(stmt, 1);
    }
    sqlite3_finalize(stmt);
    return checksum;
}

void BM_CashBookBalances(benchmark::State& state)
{
    MoneyFile::instance();
    for (auto _ : state) {
        const QMap<qint64, double> balances = DatabaseHelper::instance().cash().cashBookBalances();
        benchmark::DoNotOptimize(balances.size());
    }
}

void BM_CashBookBalancesRawSql(benchmark::State& state)
{
    sqlite3* handle = MoneyFile::instance().db().handle();
    for (auto _ : state) {
        benchmark::DoNotOptimize(rawGroupedSum(
            handle,
            "SELECT bookId, SUM(CASE WHEN isIncome=1 THEN amount ELSE -amount END) as "
            "bal FROM cash_entries GROUP BY bookId"));
    }
}

void BM_CariBalances(benchmark::State& state)
{
    MoneyFile::instance();
    for (auto _ : state) {
        const QMap<qint64, double> balances = DatabaseHelper::instance().cari().cariBalances();
        benchmark::DoNotOptimize(balances.size());
    }
}

void BM_CariBalancesRawSql(benchmark::State& state)
{
    sqlite3* handle = MoneyFile::instance().db().handle();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            rawGroupedSum(handle,
                          "SELECT employeeId, SUM(CASE WHEN tur=0 THEN amount ELSE -amount END) as "
                          "bal FROM cari_hareketleri GROUP BY employeeId"));
    }
}

// What every write of an entry adds: its book's incomes and expenses summed again in kuruş
// (requireBookWithinMoney), here over a book of 5,000 entries.
void BM_BookTotalsCheckedOnAWrite(benchmark::State& state)
{
    SqliteDatabase& database = MoneyFile::instance().db();
    SqlTransaction transaction(database);
    for (auto _ : state) {
        CashQueries::requireBookWithinMoney(database, 1);
    }
}

}  // namespace

BENCHMARK(BM_CashBookBalances)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CashBookBalancesRawSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CariBalances)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CariBalancesRawSql)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BookTotalsCheckedOnAWrite)->Unit(benchmark::kMillisecond);
