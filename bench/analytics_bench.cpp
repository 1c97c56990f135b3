/*
 * Times two service loads and, as separate benchmarks, the bare SQL statements stepped over the
 * application's own database handle. All of them go through one lazily built setup that fills the
 * process-wide stores and loads an AppState, and they call it before their timed loops. The
 * services are coroutines, so each iteration blocks until the load has finished. The raw variants
 * add up what their loops return only to keep the reads in use; their statements have to stay in
 * step with the services' for the comparison to hold.
 */
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>

#include <QCoroTask>

#include "big_firm.h"
#include "data/local_data_repository.h"
#include "db/database_helper.h"
#include "engine/category_store.h"
#include "providers/app_state.h"
#include "providers/risk_center_service.h"
#include "raw_step_loop.h"
#include "services/kpi_service.h"
#include "utils/memory_preference_store.h"
#include "utils/clock.h"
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
    // A function-local static, so the first benchmark to run pays for the setup and later ones
    // share its state. The preference store and the repository are installed before the AppState
    // is made and loaded, so that whatever it looks up through them finds these instances.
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
    // Taken once before the loop, so fetching the list is not part of the measured time.
    const QList<Employee> persons = appState.employees();
    double net = 0;
    for (auto _ : state) {
        const KpiSnapshot s = QCoro::waitFor(KpiService::load(persons, {}));
        net = s.income30d - s.expense30d;
        benchmark::DoNotOptimize(net);
    }
    state.counters["persons"] = double(persons.size());
}

// The oldest entry the figures read at `now`: the start of the sixth month back or 30 days
// back, whichever is earlier.
qint64 oldestFigure(const QDateTime& now)
{
    // Counting from the first of the month keeps addMonths from shortening a day such as the 31st.
    // With kMonths at 6, any day in March 2024 goes back five months to 1 October 2023, so the
    // current month counts as one of the six.
    const QDate firstMonth =
        QDate(now.date().year(), now.date().month(), 1).addMonths(1 - KpiService::kMonths);
    // The smaller timestamp is the earlier one. The window wins only when the months reach back
    // less far: with kMonths at 1, on 10 March, 30 days back lies in February, before 1 March.
    return std::min(now.toMSecsSinceEpoch() - KpiService::kWindowMs,
                    firstMonth.startOfDay().toMSecsSinceEpoch());
}

void BM_KpiLoadRawReads(benchmark::State& state)
{
    analyticsSetup();
    sqlite3* h = DatabaseHelper::instance().database().handle();
    for (auto _ : state) {
        // Worked out in every iteration, because the cut-off moves with the clock.
        const qint64 oldest = oldestFigure(Clock::now());
        qint64 rows = 0;
        rows += rawStepLoop(h, "SELECT * FROM cash_books ORDER BY createdAt ASC");
        rows += rawStepLoop(h,
                            "SELECT bookId, SUM(CASE WHEN isIncome=1 THEN amount ELSE -amount END) "
                            "as bal FROM cash_entries GROUP BY bookId");
        // One statement per book, with ids taken to run from 1 to kCashBooks. An id without
        // entries adds no rows and raises no error, so a change in how the ids are given out would
        // quietly shrink this read.
        for (qint64 book = 1; book <= BigFirm::kCashBooks; ++book) {
            rows += rawStepLoop(h,
                                "SELECT ts, isIncome, amount FROM cash_entries WHERE bookId = ? "
                                "AND ts >= ? ORDER BY ts ASC, id ASC",
                                {book, oldest});
        }
        rows += rawStepLoop(h,
                            "SELECT employeeId, SUM(CASE WHEN tur=0 THEN amount ELSE -amount END) "
                            "FROM cari_hareketleri GROUP BY employeeId");
        rows += rawStepLoop(h, "SELECT employeeId, ts, tur, amount, dueDate FROM cari_hareketleri");
        rows += rawStepLoop(h, "SELECT * FROM cek_senet ORDER BY dueDate ASC");
        rows += rawStepLoop(h, "SELECT * FROM projects");
        rows += rawStepLoop(h, "SELECT * FROM teklifler");
        // TOTAL yields 0.0 over no rows where SUM yields NULL, so a material without movements has
        // a level of 0 and counts as below its critical level. With 20 in, 15 out and a critical
        // level of 10, the level is 5 and the material is counted too.
        rows += rawStepLoop(h,
                            "SELECT COUNT(*) FROM stok_malzemeleri m WHERE m.criticalLevel > 0 AND "
                            "(SELECT TOTAL(CASE WHEN h.tur=0 THEN h.miktar ELSE -h.miktar END) "
                            "FROM stok_hareketleri h WHERE h.malzemeId = m.id) < m.criticalLevel");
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
    // The tracked types' facts, as the risk list reads them (none without a tracked type).
    QStringList quoted;
    // The names go into the SQL text as literals, so a quote inside one is doubled or it would end
    // the literal early: driver's licence becomes 'driver''s licence'. The replacement works on a
    // copy because replace() changes the string in place.
    for (const QString& type : CategoryStore::trackedNames()) {
        quoted.append(QLatin1Char('\'') +
                      QString(type).replace(QLatin1Char('\''), QStringLiteral("''")) +
                      QLatin1Char('\''));
    }
    // Built before the loop, so putting the text together is not timed. The byte array must
    // outlive the loop, since constData() points into it.
    const QByteArray facts =
        (QStringLiteral("SELECT employeeId, docType, MAX(expiryDate) FROM documents "
                        "WHERE isDeleted = 0 AND employeeId IS NOT NULL AND docType IN (") +
         quoted.join(QLatin1Char(',')) + QStringLiteral(") GROUP BY employeeId, docType"))
            .toUtf8();
    for (auto _ : state) {
        qint64 rows = 0;
        // Without tracked types the list would be an empty IN (), which matches no row, so the
        // statement is skipped.
        if (!quoted.isEmpty()) {
            rows += rawStepLoop(h, facts.constData());
        }
        rows += rawStepLoop(h, "SELECT employeeId, ts, tur, amount, dueDate FROM cari_hareketleri");
        rows += rawStepLoop(h, "SELECT * FROM cek_senet ORDER BY dueDate ASC");
        // TURKCE is not one of SQLite's built-in collations: the statement prepares only on a
        // connection where it has been registered.
        rows += rawStepLoop(h, "SELECT * FROM vehicles ORDER BY type ASC, name COLLATE TURKCE ASC");
        // MATERIALIZED has SQLite compute the levels into a temporary table first, so the outer
        // filter compares the stored onHand rather than having the summing subquery folded into
        // it.
        rows += rawStepLoop(
            h,
            "WITH levelled AS MATERIALIZED (SELECT m.*, (SELECT TOTAL(CASE WHEN h.tur=0 THEN "
            "h.miktar ELSE -h.miktar END) FROM stok_hareketleri h WHERE h.malzemeId = m.id) "
            "AS onHand FROM stok_malzemeleri m WHERE m.criticalLevel > 0) "
            "SELECT * FROM levelled WHERE onHand < criticalLevel ORDER BY name COLLATE TURKCE ASC");
        rows +=
            rawStepLoop(h, "SELECT * FROM zimmet_kayitlari ORDER BY status ASC, assignedDate DESC");
        rows += rawStepLoop(h, "SELECT * FROM leave_records ORDER BY employeeId, startYmd DESC");
        rows += rawStepLoop(h, "SELECT * FROM performance_reviews ORDER BY employeeId");
        rows += rawStepLoop(h, "SELECT * FROM sozlesmeler ORDER BY startDate DESC");
        rows += rawStepLoop(h, "SELECT * FROM taseron_calisanlari");
        rows += rawStepLoop(h, "SELECT * FROM satin_alma_talepleri ORDER BY createdAt DESC");
        rows += rawStepLoop(h, "SELECT * FROM projects");
        // Without the NULL test, GROUP BY would gather the reports that have no project into one
        // extra row.
        rows += rawStepLoop(h,
                            "SELECT projectId, MAX(date) AS latest FROM site_reports "
                            "WHERE projectId IS NOT NULL GROUP BY projectId");
        rows += rawStepLoop(h,
                            "SELECT projectId, MAX(date) AS latest FROM hakedisler "
                            "GROUP BY projectId");
        benchmark::DoNotOptimize(rows);
    }
}

}  // namespace

// Benchmarks run in the order they are registered, so each load is reported right above its raw
// reads, in the same unit as the targets.
BENCHMARK(BM_KpiLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KpiLoadRawReads)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RiskCenterLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RiskCenterLoadRawReads)->Unit(benchmark::kMillisecond);
