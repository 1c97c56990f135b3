#include <benchmark/benchmark.h>

#include <QList>

#include <cmath>
#include <random>

#include "utils/money.h"

// A sale cart or a quote of many lines totalled in kuruş, beside the double product rounded
// naively (which is a kuruş off now and then): the price of the exact rounding per line.
namespace {

QList<Money::Line> makeLines(int count)
{
    std::mt19937_64 random(55);
    std::uniform_int_distribution<int> quantity(1, 99'999);
    std::uniform_int_distribution<int> price(1, 9'999'999);
    QList<Money::Line> lines;
    for (int i = 0; i < count; ++i) {
        lines.append({quantity(random) / 1000.0, price(random) / 100.0});
    }
    return lines;
}

void BM_TotalKurus(benchmark::State& state)
{
    const QList<Money::Line> lines = makeLines(int(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Money::totalKurus(lines));
    }
    state.SetItemsProcessed(state.iterations() * lines.size());
}

void BM_NaiveRoundedDoubles(benchmark::State& state)
{
    const QList<Money::Line> lines = makeLines(int(state.range(0)));
    for (auto _ : state) {
        qint64 total = 0;
        for (const Money::Line& line : lines) {
            total += qint64(std::round(line.quantity * line.unitPrice * 100));
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * lines.size());
}

}  // namespace

BENCHMARK(BM_TotalKurus)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NaiveRoundedDoubles)->Arg(1000)->Unit(benchmark::kMicrosecond);
