#include <QList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "engine/servis_talepleri_list.h"
#include "models/servis_talebi.h"

// One rebuild of the service request list on 20,000 requests (filter, the urgent-first
// partition and the SLA of every card) beside a bare std::stable_partition over the same
// requests with the SLA arithmetic inline. The rebuild should stay under 50 ms and within a
// small factor of the bare loop.
namespace {

constexpr int kRequests = 20000;
constexpr qint64 kNow = 1'760'000'000'000;

const QList<ServisTalebi>& requests()
{
    static const QList<ServisTalebi> list = [] {
        QList<ServisTalebi> out;
        out.reserve(kRequests);
        quint32 seed = 777;
        for (int i = 0; i < kRequests; ++i) {
            seed = seed * 1103515245u + 12345u;
            ServisTalebi talep(1);
            talep.id = i + 1;
            talep.durum = ServisDurumu((seed >> 8) % kServisDurumuCount);
            talep.oncelik = (seed >> 4) % 5 == 0 ? ServisOnceligi::acil : ServisOnceligi::normal;
            talep.olusturmaTs = kNow - qint64(i) * 600'000;
            out.append(talep);
        }
        return out;
    }();
    return list;
}

void BM_ServisListRebuild(benchmark::State& state)
{
    const QList<ServisTalebi>& all = requests();
    const std::optional<ServisDurumu> filter =
        state.range(0) ? std::optional(ServisDurumu::beklemede) : std::nullopt;
    for (auto _ : state) {
        const auto cards = ServisTalepleriList::build(all, filter, kNow);
        benchmark::DoNotOptimize(cards.size());
    }
}
BENCHMARK(BM_ServisListRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ServisListRawPartition(benchmark::State& state)
{
    const QList<ServisTalebi>& all = requests();
    for (auto _ : state) {
        std::vector<std::pair<const ServisTalebi*, int>> cards;
        cards.reserve(all.size());
        for (const ServisTalebi& talep : all) {
            if (state.range(0) && talep.durum != ServisDurumu::beklemede) {
                continue;
            }
            const qint64 target = talep.oncelik == ServisOnceligi::acil ? 7200 : 86400;
            const double ratio = double((kNow - talep.olusturmaTs) / 1000) / double(target);
            cards.emplace_back(&talep, ratio >= 1.0 ? 2 : ratio >= 0.75 ? 1 : 0);
        }
        std::stable_partition(cards.begin(), cards.end(), [](const auto& card) {
            return card.first->oncelik == ServisOnceligi::acil;
        });
        benchmark::DoNotOptimize(cards.data());
    }
}
BENCHMARK(BM_ServisListRawPartition)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
