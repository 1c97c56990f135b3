#include <QDir>
#include <QMap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "db/database_helper.h"
#include "db/stock_balances.h"
#include "engine/stok_value_service.h"
#include "models/stok_hareket.h"
#include "models/stok_malzeme.h"
#include "services/module_backup_service.h"
#include "raw_step_loop.h"

// Stock balances through DatabaseHelper beside the same read with a bare sqlite3_step loop
// (the kept balances), and beside the grouped sum over every movement that they replace, on
// 5,000 materials and 500,000 movements. The helper should stay within 1.2 times the raw
// loop. The stock list's whole load (materials, balances and the valuation of every
// material) should stay within 2 times one raw read of the movements table. The stock
// module's restore (500,000 movements put back from its file), and the one refill of the kept
// balances that it ends with.
namespace {

constexpr int kMaterials = 5000;
constexpr int kMovements = 500000;

// The program's database in a temporary home, filled once for every benchmark of the run.
class StockFile {
public:
    static StockFile& instance()
    {
        static StockFile file;
        return file;
    }

private:
    StockFile()
    {
        const QString home = m_home.path();
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
        qputenv("XDG_DOCUMENTS_DIR", (home + QStringLiteral("/Documents")).toUtf8());
        DatabaseHelper& helper = DatabaseHelper::instance();
        helper.close();
        SqliteDatabase& db = helper.database();
        SqlTransaction transaction(db);
        for (int i = 0; i < kMaterials; ++i) {
            db.insert(QStringLiteral("stok_malzemeleri"),
                      StokMalzeme(QStringLiteral("Malzeme %1").arg(i)).toMap());
        }
        SqlStatement insert = db.prepare(QStringLiteral(
            "INSERT INTO stok_hareketleri (malzemeId, ts, tur, miktar, note, unitCost, createdAt) "
            "VALUES (?, ?, ?, ?, '', ?, ?)"));
        quint32 seed = 12345;
        for (int i = 0; i < kMovements; ++i) {
            seed = seed * 1103515245u + 12345u;
            const qint64 material = 1 + (seed >> 8) % kMaterials;
            const int tur = (seed >> 4) % 3 == 0 ? 1 : 0;
            // Entries carry a unit cost, so that the valuation has averages to weigh.
            const QVariant cost = tur == 0 ? QVariant(1.0 + (seed >> 12) % 50) : QVariant();
            insert.bindAll({material, qint64(1700000000000) + i, tur, 1.0 + (seed % 97) / 4.0, cost,
                            qint64(1700000000000)});
            insert.step();
            insert.reset();
        }
        transaction.commit();
    }
    QTemporaryDir m_home;
};

void BM_StokBakiyeleri(benchmark::State& state)
{
    StockFile::instance();
    for (auto _ : state) {
        const QMap<qint64, double> balances = DatabaseHelper::instance().stock().stokBakiyeleri();
        benchmark::DoNotOptimize(balances.size());
    }
}

// Material id → balance read raw into the map the program returns.
void rawBalances(benchmark::State& state, const char* sql)
{
    StockFile::instance();
    sqlite3* handle = DatabaseHelper::instance().database().handle();
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr);
        QMap<qint64, double> balances;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            balances.insert(sqlite3_column_int64(stmt, 0), sqlite3_column_double(stmt, 1));
        }
        sqlite3_finalize(stmt);
        benchmark::DoNotOptimize(balances.size());
    }
}

void BM_StockBalancesRawGroupedSum(benchmark::State& state)
{
    rawBalances(state,
                "SELECT malzemeId, SUM(CASE WHEN tur=0 THEN miktar ELSE -miktar END) as bal "
                "FROM stok_hareketleri GROUP BY malzemeId");
}

void BM_StockBalancesRawKeptRead(benchmark::State& state)
{
    rawBalances(state, "SELECT malzemeId, bakiye FROM stok_bakiyeleri");
}

void BM_StockCountBelowCriticalLevel(benchmark::State& state)
{
    StockFile::instance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(DatabaseHelper::instance().stock().countBelowCriticalLevel());
    }
}

void BM_StockMovementStamps(benchmark::State& state)
{
    StockFile::instance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(DatabaseHelper::instance().stock().movementStamps().size());
    }
}

// The stock module's file, written once.
const QString& stockModuleFile()
{
    static const QString path = [] {
        StockFile::instance();
        return ModuleBackupService::exportModule(QStringLiteral("stok"));
    }();
    return path;
}

void BM_StockModuleRestore(benchmark::State& state)
{
    const QString& path = stockModuleFile();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ModuleBackupService::importModule(QStringLiteral("stok"), path));
    }
}

void BM_StockBalancesRefill(benchmark::State& state)
{
    StockFile::instance();
    SqliteDatabase& db = DatabaseHelper::instance().database();
    for (auto _ : state) {
        SqlTransaction transaction(db);
        StockBalances::refill(db);
        transaction.commit();
    }
}

// What the stock list reads when it opens.
void BM_StokListLoad(benchmark::State& state)
{
    StockFile::instance();
    StockQueries& stock = DatabaseHelper::instance().stock();
    for (auto _ : state) {
        const QList<StokMalzeme> materials = stock.getStokMalzemeleri();
        const QMap<qint64, double> balances = stock.stokBakiyeleri();
        const QHash<qint64, StokValue> values = StokValueService::loadAll(materials);
        benchmark::DoNotOptimize(materials.size() + balances.size() + values.size());
    }
}

void BM_StockMovementsRawRead(benchmark::State& state)
{
    StockFile::instance();
    sqlite3* handle = DatabaseHelper::instance().database().handle();
    for (auto _ : state) {
        benchmark::DoNotOptimize(rawStepLoop(handle, "SELECT * FROM stok_hareketleri"));
    }
}

}  // namespace

BENCHMARK(BM_StokListLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockMovementsRawRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StokBakiyeleri)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockBalancesRawGroupedSum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockBalancesRawKeptRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockCountBelowCriticalLevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockMovementStamps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockModuleRestore)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockBalancesRefill)->Unit(benchmark::kMillisecond);
