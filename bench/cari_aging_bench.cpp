#include <QDateTime>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "db/database_helper.h"
#include "db/sqlite_database.h"
#include "models/cari_hareket.h"
#include "raw_step_loop.h"
#include "services/cari_aging_service.h"

// The dashboard's overdue figure: every movement read from the database and netted per person,
// beside a raw sqlite3_step loop over the whole table. Read and netting together should cost
// at most half again the raw read.
namespace {

constexpr int kMovements = 100000;
constexpr int kPersons = 5000;
constexpr qint64 kDayMs = 86'400'000;

// The raw loop reads every column of the table, as a whole-record read would.
const char* const kRawQuery = "SELECT * FROM cari_hareketleri";

// The movements in the database owner's file under a temporary home of their own; entering
// points the owner at it again, since other benchmarks move the owner to their own files.
class MovementsFile {
public:
    static MovementsFile& enter()
    {
        static MovementsFile file;
        file.pointHome();
        return file;
    }
    SqliteDatabase& db() { return DatabaseHelper::instance().database(); }
    const QDateTime& now() const { return m_now; }

private:
    MovementsFile() : m_now(QDate(2026, 6, 15).startOfDay().addSecs(12 * 3600))
    {
        pointHome();
        SqliteDatabase& database = db();
        SqlTransaction transaction(database);
        const qint64 start = m_now.toMSecsSinceEpoch() - 400 * kDayMs;
        for (int i = 0; i < kMovements; ++i) {
            // Every fifth movement a payment; debts due between 120 days ago and 60 ahead,
            // every seventh without a due date.
            const bool payment = i % 5 == 0;
            CariHareket h(1 + i % kPersons,
                          payment ? CariHareketTuru::odeme : CariHareketTuru::borc,
                          10 + (i % 997) * 0.5, QStringLiteral("Fatura %1").arg(i));
            h.ts = start + qint64(i) * 300'000;
            if (!payment && i % 7 != 0) {
                h.dueDate = m_now.toMSecsSinceEpoch() + ((i % 180) - 120) * kDayMs;
            }
            database.insert(QStringLiteral("cari_hareketleri"), h.toMap());
        }
        transaction.commit();
    }
    void pointHome()
    {
        const QByteArray home = m_home.path().toUtf8();
        if (qgetenv("HOME") == home) {
            return;
        }
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", home + "/.config");
        qputenv("XDG_DOCUMENTS_DIR", home + "/Documents");
        DatabaseHelper::instance().close();
    }

    QTemporaryDir m_home;
    QDateTime m_now;
};

void BM_NettedOverdueAcrossAllWithRead(benchmark::State& state)
{
    MovementsFile& file = MovementsFile::enter();
    for (auto _ : state) {
        const QList<NettedDebt> overdue = CariAgingService::loadNettedOverdueAcrossAll(file.now());
        benchmark::DoNotOptimize(overdue.size());
    }
}

void BM_CariMovementsRawStepLoop(benchmark::State& state)
{
    MovementsFile& file = MovementsFile::enter();
    for (auto _ : state) {
        benchmark::DoNotOptimize(rawStepLoop(file.db().handle(), kRawQuery));
    }
}

}  // namespace

BENCHMARK(BM_NettedOverdueAcrossAllWithRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CariMovementsRawStepLoop)->Unit(benchmark::kMillisecond);
