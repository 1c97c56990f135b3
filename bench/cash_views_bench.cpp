#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "big_firm.h"
#include "db/database_helper.h"
#include "engine/nakit_kriz_service.h"
#include "engine/para_nerede_service.h"
#include "raw_step_loop.h"
#include "utils/clock.h"

// The two cash views' loads on the big firm (20 books over 100,000 entries, 30,000 account
// movements, 2,000 cheques and notes, 5,000 persons), each beside raw sqlite3 loops over the
// same statements in the same order. Target: "Para Nerede?" within 150 ms; the ratio to the
// raw reads shows what the record kit and the sums add.
namespace {

void BM_ParaNeredeLoad(benchmark::State& state)
{
    BigFirm::instance();
    double estimate = 0;
    for (auto _ : state) {
        estimate = ParaNeredeService::load(Clock::nowMs()).estimated30dCash();
        benchmark::DoNotOptimize(estimate);
    }
    state.counters["estimate"] = estimate;
}

void BM_NakitKrizLoad(benchmark::State& state)
{
    BigFirm::instance();
    qint64 items = 0;
    for (auto _ : state) {
        items = NakitKrizService::load(Clock::now()).events.size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = double(items);
}

// Both views read the same five statements.
void BM_CashViewsRawReads(benchmark::State& state)
{
    BigFirm::instance();
    sqlite3* h = DatabaseHelper::instance().database().handle();
    for (auto _ : state) {
        qint64 rows = 0;
        rows += rawStepLoop(h, "SELECT * FROM cash_books ORDER BY createdAt ASC");
        rows += rawStepLoop(h,
                            "SELECT bookId, SUM(CASE WHEN isIncome=1 THEN amount ELSE -amount END) "
                            "as bal FROM cash_entries GROUP BY bookId");
        rows += rawStepLoop(h, "SELECT * FROM cek_senet ORDER BY dueDate ASC");
        rows += rawStepLoopKept(h, "SELECT * FROM cari_hareketleri");
        rows += rawStepLoopKept(h, "SELECT * FROM employees ORDER BY fullName COLLATE TURKCE ASC");
        benchmark::DoNotOptimize(rows);
    }
}

}  // namespace

BENCHMARK(BM_ParaNeredeLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NakitKrizLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CashViewsRawReads)->Unit(benchmark::kMillisecond);
