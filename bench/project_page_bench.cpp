/*
 * Times the loading of one project's page in two ways: through ProjectPageLoader's coroutine, and
 * as raw sqlite3 statements run one after another. The loader is handed no repository, so its
 * benchmark installs a local one over DatabaseHelper before the loop and clears it afterwards. The
 * raw side takes its handle from the same DatabaseHelper and discards each value after reading it.
 * A query changed in the loader has to be changed in the raw list as well, or the two times stop
 * being comparable.
 */
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoroTask>

#include "big_firm.h"
#include "data/local_data_repository.h"
#include "db/database_helper.h"
#include "providers/project_page_loader.h"
#include "raw_step_loop.h"

// The eleven reads of a project's page on the big firm (100,000 cash entries, 500,000 stock
// movements), through the page's loader beside a raw sqlite3_step loop over the same
// statements, in one run and on the same file. Target: the loader within 1.5 times the raw
// loops.
namespace {

constexpr qint64 kProjectId = 3;

void BM_ProjectPageLoad(benchmark::State& state)
{
    // Called for its effect alone, and ahead of the timed loop so that setting up the firm is not
    // counted.
    BigFirm::instance();
    DataRepository::setInstance(std::make_shared<LocalDataRepository>(DatabaseHelper::instance()));
    for (auto _ : state) {
        // waitFor blocks until the coroutine has finished, so an iteration covers the whole load
        // and not just its start.
        const ProjectPageData data = QCoro::waitFor(ProjectPageLoader::load(kProjectId, false));
        benchmark::DoNotOptimize(data.malzemeKullanimi.size());
    }
    // Leaves no repository behind for benchmarks that run later in the same process.
    DataRepository::setInstance(nullptr);
}

void BM_ProjectPageRaw(benchmark::State& state)
{
    BigFirm::instance();
    sqlite3* handle = DatabaseHelper::instance().database().handle();
    const QList<qint64> project{kProjectId};
    for (auto _ : state) {
        // rows adds up the checksums that rawStepLoop returns, not row counts; the sum ties
        // DoNotOptimize to the result of each query.
        qint64 rows = rawStepLoop(handle, "SELECT * FROM site_reports ORDER BY date DESC, id DESC");
        rows += rawStepLoop(handle,
                            "SELECT isIncome, amount, category FROM cash_entries "
                            "WHERE projectId = ? ORDER BY ts ASC, id ASC",
                            project);
        rows += rawStepLoop(handle,
                            "SELECT tur, amount FROM cari_hareketleri "
                            "WHERE projectId = ? ORDER BY ts ASC, id ASC",
                            project);
        rows += rawStepLoop(handle,
                            "SELECT * FROM cari_hareketleri WHERE projectId = ? "
                            "ORDER BY ts ASC, id ASC",
                            project);
        rows += rawStepLoop(
            handle, "SELECT * FROM hakedisler WHERE projectId = ? ORDER BY date ASC, id ASC",
            project);
        rows += rawStepLoop(handle,
                            "SELECT * FROM poz_kalemleri WHERE projectId = ? "
                            "ORDER BY sira ASC, id ASC",
                            project);
        rows += rawStepLoop(handle,
                            "SELECT * FROM faturalar WHERE projectId = ? ORDER BY date ASC, id ASC",
                            project);
        rows += rawStepLoop(handle, "SELECT * FROM teklifler ORDER BY status ASC, date DESC");
        // TURKCE is not a collation built into SQLite, so this statement can be prepared only on a
        // connection that has it registered.
        rows +=
            rawStepLoop(handle, "SELECT * FROM stok_malzemeleri ORDER BY name COLLATE TURKCE ASC");
        rows += rawStepLoop(
            handle, "SELECT * FROM stok_hareketleri WHERE projectId = ? ORDER BY ts DESC", project);
        rows += rawStepLoop(handle,
                            "SELECT * FROM proje_butce_kalemleri WHERE projectId = ? "
                            "ORDER BY id ASC",
                            project);
        // MAX without GROUP BY yields one row even when nothing matches, and its NULL then adds
        // nothing. The arguments bind in order: projectId = 3, tur = 1.
        rows += rawStepLoop(handle,
                            "SELECT MAX(ts) as maxTs FROM cari_hareketleri "
                            "WHERE projectId = ? AND tur = ?",
                            {kProjectId, 1});
        benchmark::DoNotOptimize(rows);
    }
}

}  // namespace

BENCHMARK(BM_ProjectPageLoad)->Name("BigFirm/ProjectPage/loader")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectPageRaw)->Name("BigFirm/ProjectPage/raw")->Unit(benchmark::kMillisecond);
