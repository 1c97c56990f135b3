/*
 * Times one coroutine load of the briefing and, separately, a hand-written list of SQL statements
 * on the same open connection. Both benchmarks go through a shared set-up that is built on first
 * use and kept until the program ends, so neither depends on the other having run. The first
 * passes the prepared state to the service and waits for the result. The second takes the
 * connection handle, today's month and the worker ids before its timed loop, then sums the row
 * counts of its statements.
 */
#include <QDate>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>

#include <QCoroTask>

#include "big_firm.h"
#include "data/local_data_repository.h"
#include "db/database_helper.h"
#include "providers/app_state.h"
#include "providers/briefing_service.h"
#include "raw_step_loop.h"
#include "utils/clock.h"
#include "utils/day_key.h"
#include "utils/memory_preference_store.h"
#include "utils/preference_store.h"

// The daily briefing's whole load on the big firm (100,000 cash entries, 50,000 documents,
// 4,000 workers read one by one for leave and reviews) beside raw sqlite3 loops over the same
// statements in the same order, in one run on the same file. Target: at most twice the raw
// reads.
namespace {

// Owns the loaded state for the whole run; the benchmark borrows it by reference, so this must
// outlive each timed loop.
struct BriefingSetup {
    std::unique_ptr<AppState> state;
};

BriefingSetup& setup()
{
    // Built once, on the first call. The benchmark library may call a benchmark function several
    // times while it settles on an iteration count, and those calls share this state instead of
    // loading it again.
    static BriefingSetup s = [] {
        BigFirm::instance();
        PreferenceStore::setInstance(std::make_unique<MemoryPreferenceStore>());
        // Both singletons are replaced before the state is created and loaded, so whatever looks
        // them up during the load finds these and not earlier ones.
        DataRepository::setInstance(
            std::make_shared<LocalDataRepository>(DatabaseHelper::instance()));
        BriefingSetup made;
        made.state = std::make_unique<AppState>();
        QCoro::waitFor(made.state->load());
        return made;
    }();
    return s;
}

void BM_BriefingLoad(benchmark::State& state)
{
    AppState& appState = *setup().state;
    qint64 items = 0;
    for (auto _ : state) {
        // The load is a coroutine; waiting for it here puts the whole of it inside the timed
        // iteration.
        items = QCoro::waitFor(BriefingService::load(appState)).size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = double(items);
}

void BM_BriefingLoadRawReads(benchmark::State& state)
{
    // Called only for its side effects: the firm's database must be in place before the handle and
    // the employees are read, even when this benchmark is run alone.
    setup();
    sqlite3* h = DatabaseHelper::instance().database().handle();
    const QDate today = Clock::now().date();
    const auto [monthFrom, monthTo] = DayKey::monthRange(today.year(), today.month());
    const QList<Employee> persons = DatabaseHelper::instance().persons().getEmployees();
    QList<qint64> workers;
    for (const Employee& person : persons) {
        // Keeps saved employees with the worker role; one without an id could not be bound to the
        // per-worker statements below.
        if (person.role == QStringLiteral("calisan") && person.id) {
            workers.append(*person.id);
        }
    }
    for (auto _ : state) {
        qint64 rows = 0;
        rows += rawStepLoopKept(
            h, "SELECT * FROM documents WHERE isDeleted = 0 ORDER BY createdAt DESC, id DESC");
        rows += rawStepLoop(h, "SELECT * FROM tasks ORDER BY due ASC");
        rows += rawStepLoop(h, "SELECT * FROM attendance WHERE ymd BETWEEN ? AND ?",
                            {monthFrom, monthTo});
        rows += rawStepLoop(h, "SELECT * FROM cash_books ORDER BY createdAt ASC");
        // Book ids are taken to run from 1 to the count inclusive, one statement per book: with 20
        // books the last pass binds 20.
        for (qint64 book = 1; book <= BigFirm::kCashBooks; ++book) {
            rows += rawStepLoop(
                h, "SELECT * FROM cash_entries WHERE bookId = ? ORDER BY ts ASC, id ASC", {book});
        }
        rows += rawStepLoop(h, "SELECT * FROM cari_hareketleri");
        // TURKCE is not one of SQLite's built-in collations, so these statements prepare only on a
        // connection where it has been registered. That is why the handle comes from the database
        // helper.
        rows += rawStepLoop(h, "SELECT * FROM vehicles ORDER BY type ASC, name COLLATE TURKCE ASC");
        rows +=
            rawStepLoop(h, "SELECT * FROM zimmet_kayitlari ORDER BY status ASC, assignedDate DESC");
        rows += rawStepLoop(h,
                            "SELECT malzemeId, SUM(CASE WHEN tur=0 THEN miktar ELSE -miktar END) "
                            "as bal FROM stok_hareketleri GROUP BY malzemeId");
        rows += rawStepLoop(h, "SELECT * FROM stok_malzemeleri ORDER BY name COLLATE TURKCE ASC");
        rows += rawStepLoop(h, "SELECT * FROM cek_senet ORDER BY dueDate ASC");
        rows += rawStepLoop(h, "SELECT * FROM sozlesmeler ORDER BY startDate DESC");
        rows += rawStepLoop(h, "SELECT * FROM taseron_calisanlari");
        rows += rawStepLoop(h, "SELECT * FROM satin_alma_talepleri ORDER BY createdAt DESC");
        // The cash-crisis projection's own reads.
        rows += rawStepLoop(h, "SELECT * FROM cash_books ORDER BY createdAt ASC");
        // Gives one row per book that has entries, with incomes added and all else subtracted: an
        // income of 100 and an expense of 30 give 70.
        rows += rawStepLoop(h,
                            "SELECT bookId, SUM(CASE WHEN isIncome=1 THEN amount ELSE -amount END) "
                            "as bal FROM cash_entries GROUP BY bookId");
        rows += rawStepLoop(h, "SELECT * FROM cek_senet ORDER BY dueDate ASC");
        rows += rawStepLoop(h, "SELECT * FROM cari_hareketleri");
        rows += rawStepLoop(h, "SELECT * FROM employees ORDER BY fullName COLLATE TURKCE ASC");
        // Maintenance.
        rows += rawStepLoop(h, "SELECT * FROM ekipmanlar ORDER BY name COLLATE TURKCE ASC");
        rows += rawStepLoop(h, "SELECT * FROM servis_talepleri ORDER BY olusturmaTs DESC");
        // Two statements per worker, so 4,000 workers mean 8,000 small queries in each iteration.
        for (const qint64 worker : workers) {
            rows += rawStepLoop(
                h, "SELECT * FROM leave_records WHERE employeeId = ? ORDER BY startYmd DESC",
                {worker});
            rows += rawStepLoop(h,
                                "SELECT * FROM performance_reviews WHERE employeeId = ? "
                                "ORDER BY year DESC, quarter DESC",
                                {worker});
        }
        benchmark::DoNotOptimize(rows);
    }
}

}  // namespace

BENCHMARK(BM_BriefingLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BriefingLoadRawReads)->Unit(benchmark::kMillisecond);
