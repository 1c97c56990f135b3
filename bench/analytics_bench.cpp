#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

#include <QCoroTask>

#include "big_firm.h"
#include "data/local_data_repository.h"
#include "db/database_helper.h"
#include "providers/app_state.h"
#include "providers/risk_center_service.h"
#include "raw_step_loop.h"
#include "services/kpi_service.h"
#include "utils/memory_preference_store.h"
#include "utils/preference_store.h"

// The KPI panel's and the risk center's whole loads on the big firm (5,000 persons, 100,000
// cash entries, 500,000 stock movements, 50,000 documents), each beside raw sqlite3 loops over
// the statements it runs, in one run on the same file. Targets: the KPI load within 500 ms,
// the risk load within 800 ms; the ratio to the raw reads shows what the record kit and the
// rules add.
namespace {

struct AnalyticsSetup {
    std::unique_ptr<AppState> state;
};

AnalyticsSetup& analyticsSetup()
{
    static AnalyticsSetup s = [] {
        BigFirm::instance();
        PreferenceStore::setInstance(std::make_unique<MemoryPreferenceStore>());
        DataRepository::setInstance(
            std::make_shared<LocalDataRepository>(DatabaseHelper::instance()));
        AnalyticsSetup made;
        made.state = std::make_unique<AppState>();
        QCoro::waitFor(made.state->load());
        return made;
    }();
    return s;
}

void BM_KpiLoad(benchmark::State& state)
{
    AppState& appState = *analyticsSetup().state;
    const QList<Employee> persons = appState.employees();
    double net = 0;
    for (auto _ : state) {
        const KpiSnapshot s = QCoro::waitFor(KpiService::load(persons, {}));
        net = s.income30d - s.expense30d;
        benchmark::DoNotOptimize(net);
    }
    state.counters["persons"] = double(persons.size());
}

void BM_KpiLoadRawReads(benchmark::State& state)
{
    analyticsSetup();
    sqlite3* h = DatabaseHelper::instance().database().handle();
    for (auto _ : state) {
        qint64 rows = 0;
        rows += rawStepLoop(h, "SELECT * FROM cash_books ORDER BY createdAt ASC");
        rows += rawStepLoop(h,
                            "SELECT bookId, SUM(CASE WHEN isIncome=1 THEN amount ELSE -amount END) "
                            "as bal FROM cash_entries GROUP BY bookId");
        for (qint64 book = 1; book <= BigFirm::kCashBooks; ++book) {
            rows += rawStepLoop(
                h, "SELECT * FROM cash_entries WHERE bookId = ? ORDER BY ts ASC, id ASC", {book});
        }
        rows += rawStepLoop(h,
                            "SELECT employeeId, SUM(CASE WHEN tur=0 THEN amount ELSE -amount END) "
                            "FROM cari_hareketleri GROUP BY employeeId");
        rows += rawStepLoop(h, "SELECT employeeId, ts, tur, amount, dueDate FROM cari_hareketleri");
        rows += rawStepLoop(h, "SELECT * FROM cek_senet ORDER BY dueDate ASC");
        rows += rawStepLoop(h, "SELECT * FROM projects");
        rows += rawStepLoop(h, "SELECT * FROM teklifler");
        rows += rawStepLoop(h,
                            "SELECT malzemeId, SUM(CASE WHEN tur=0 THEN miktar ELSE -miktar END) "
                            "as bal FROM stok_hareketleri GROUP BY malzemeId");
        rows += rawStepLoop(h, "SELECT * FROM stok_malzemeleri ORDER BY name ASC");
        rows +=
            rawStepLoop(h, "SELECT * FROM zimmet_kayitlari ORDER BY status ASC, assignedDate DESC");
        benchmark::DoNotOptimize(rows);
    }
}

void BM_RiskCenterLoad(benchmark::State& state)
{
    AppState& appState = *analyticsSetup().state;
    qint64 items = 0;
    for (auto _ : state) {
        items = QCoro::waitFor(RiskCenterService::load(appState, {})).size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = double(items);
}

void BM_RiskCenterLoadRawReads(benchmark::State& state)
{
    analyticsSetup();
    sqlite3* h = DatabaseHelper::instance().database().handle();
    const qint64 projects = BigFirm::kProjects;
    for (auto _ : state) {
        qint64 rows = 0;
        rows += rawStepLoop(h, "SELECT employeeId, docType, expiryDate FROM documents "
                               "WHERE isDeleted = 0");
        rows += rawStepLoop(h, "SELECT employeeId, ts, tur, amount, dueDate FROM cari_hareketleri");
        rows += rawStepLoop(h, "SELECT * FROM cek_senet ORDER BY dueDate ASC");
        rows += rawStepLoop(h, "SELECT * FROM vehicles ORDER BY type ASC, name ASC");
        rows += rawStepLoop(h, "SELECT * FROM stok_malzemeleri ORDER BY name ASC");
        rows += rawStepLoop(h,
                            "SELECT malzemeId, SUM(CASE WHEN tur=0 THEN miktar ELSE -miktar END) "
                            "as bal FROM stok_hareketleri GROUP BY malzemeId");
        rows +=
            rawStepLoop(h, "SELECT * FROM zimmet_kayitlari ORDER BY status ASC, assignedDate DESC");
        rows += rawStepLoop(h, "SELECT * FROM leave_records ORDER BY employeeId, startYmd DESC");
        rows += rawStepLoop(h, "SELECT * FROM performance_reviews ORDER BY employeeId");
        rows += rawStepLoop(h, "SELECT * FROM sozlesmeler ORDER BY startDate DESC");
        rows += rawStepLoop(h, "SELECT * FROM taseron_calisanlari");
        rows += rawStepLoop(h, "SELECT * FROM satin_alma_talepleri ORDER BY createdAt DESC");
        rows += rawStepLoop(h, "SELECT * FROM projects");
        rows += rawStepLoop(h, "SELECT * FROM site_reports ORDER BY date DESC");
        for (qint64 project = 1; project <= projects; ++project) {
            rows += rawStepLoop(h, "SELECT * FROM hakedisler WHERE projectId = ? ORDER BY date",
                                {project});
        }
        benchmark::DoNotOptimize(rows);
    }
}

}  // namespace

BENCHMARK(BM_KpiLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KpiLoadRawReads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RiskCenterLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RiskCenterLoadRawReads)->Unit(benchmark::kMillisecond);
