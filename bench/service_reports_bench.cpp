/*
 * Builds three in-memory lists from fixed seeds and a fixed present time, then times engine calls
 * over them. The lists refer to each other by id: requests point at pieces, and parts rows point
 * at requests, so joins find real matches. Each benchmark fetches its lists before its timed loop,
 * which keeps the cost of building them out of the result. Two of the three also time a
 * hand-written loop first and pass both times to reportRatio; the third shows only its own time.
 */
#include <QElapsedTimer>
#include <QHash>
#include <QList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "engine/equipment_marks.h"
#include "engine/servis_karlilik_service.h"
#include "engine/teknisyen_performans_service.h"

// The equipment list's marks for 5,000 pieces and 50,000 requests (target: under 50 ms), and
// the revenue report with the technicians' records over 50,000 requests and 150,000 parts rows
// (target: under 200 ms). Each reports, beside its own time, a bare loop over the same data
// and the ratio of the two.
namespace {

constexpr int kPieces = 5000;
constexpr int kRequests = 50000;
constexpr int kParts = 150000;
constexpr qint64 kNow = 1'760'000'000'000;
constexpr qint64 kDay = 86'400'000;

// Advances the caller's seed in place, so adding, removing or reordering a call changes all later
// values of that list. Unsigned overflow wraps by definition. The shift drops the low bits, which
// repeat quickly in this kind of generator, and leaves results below 2^24.
quint32 next(quint32& seed)
{
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
}

const QList<Ekipman>& pieces()
{
    // Built once on the first call and shared by later callers, so references to it stay valid for
    // the whole run.
    static const QList<Ekipman> list = [] {
        QList<Ekipman> out;
        quint32 seed = 74;
        for (int i = 0; i < kPieces; ++i) {
            Ekipman e(1 + next(seed) % 800, QStringLiteral("Cihaz %1").arg(i));
            e.id = i + 1;
            e.createdAt = kNow - qint64(next(seed) % 700) * kDay;
            // About a quarter of the pieces get no maintenance period; the others get 30 to 360
            // days in steps of 30.
            if (next(seed) % 4 != 0) {
                e.bakimPeriyoduGun = 30 * (1 + next(seed) % 12);
            }
            if (next(seed) % 2 == 0) {
                e.kurulumTarihi = kNow - qint64(next(seed) % 900) * kDay;
            }
            if (next(seed) % 3 != 0) {
                // The cast must come before the subtraction: a draw of 100 has to give -300 days,
                // where unsigned arithmetic would wrap to a huge positive number.
                e.garantiBitis = kNow + (qint64(next(seed) % 800) - 400) * kDay;
            }
            out.append(e);
        }
        return out;
    }();
    return list;
}

const QList<ServisTalebi>& requests()
{
    static const QList<ServisTalebi> list = [] {
        QList<ServisTalebi> out;
        out.reserve(kRequests);
        quint32 seed = 7474;
        for (int i = 0; i < kRequests; ++i) {
            ServisTalebi t(1 + next(seed) % 800);
            t.id = i + 1;
            t.durum = ServisDurumu(next(seed) % kServisDurumuCount);
            t.oncelik = next(seed) % 5 == 0 ? ServisOnceligi::acil : ServisOnceligi::normal;
            t.olusturmaTs = kNow - qint64(next(seed) % 700) * kDay;
            if (next(seed) % 10 != 0) {
                // Stays within 1 to kPieces, the ids that pieces() hands out.
                t.ekipmanId = 1 + next(seed) % kPieces;
            }
            if (next(seed) % 8 != 0) {
                t.teknisyenId = 2000 + next(seed) % 40;
            }
            // Only these two statuses carry a completion time, 0 to 71 hours after creation.
            if (t.durum == ServisDurumu::tamamlandi || t.durum == ServisDurumu::sahaTamamlandi) {
                t.tamamlanmaTs = t.olusturmaTs + qint64(next(seed) % 72) * 3'600'000;
            }
            t.iscilikUcreti = double(next(seed) % 200000) / 100.0;
            out.append(t);
        }
        return out;
    }();
    return list;
}

const QList<ServisParcaKullanimi>& parts()
{
    static const QList<ServisParcaKullanimi> list = [] {
        QList<ServisParcaKullanimi> out;
        out.reserve(kParts);
        quint32 seed = 747474;
        for (int i = 0; i < kParts; ++i) {
            // Request ids run from 1 to kRequests, so each row belongs to an existing request,
            // about three rows to a request on average.
            out.append(ServisParcaKullanimi(1 + next(seed) % kRequests, 1 + next(seed) % 300,
                                            double(1 + next(seed) % 5),
                                            double(next(seed) % 50000) / 100.0));
        }
        return out;
    }();
    return list;
}

// Returns the mean of five runs in milliseconds: 40,000,000 ns in total becomes 40 ms, then 8 ms a
// run.
template <class F>
double bareMs(F loop)
{
    QElapsedTimer timer;
    timer.start();
    constexpr int kRuns = 5;
    for (int i = 0; i < kRuns; ++i) {
        loop();
    }
    return double(timer.nsecsElapsed()) / 1e6 / kRuns;
}

void reportRatio(benchmark::State& state, double ownMs, double bare)
{
    state.counters["bare_ms"] = bare;
    // With 12 ms against a bare 8 ms the ratio is 1.5; a bare time of zero gives 0 instead of a
    // division by zero.
    state.counters["ratio"] = bare > 0 ? ownMs / bare : 0;
}

void BM_EquipmentListMarks(benchmark::State& state)
{
    const QList<Ekipman>& all = pieces();
    const QList<ServisTalebi>& talepler = requests();
    // The bare loop: the latest billed completion per piece in one hash, then the date sum.
    const double bare = bareMs([&] {
        QHash<qint64, qint64> latest;
        for (const ServisTalebi& t : talepler) {
            if (t.ekipmanId && t.durum == ServisDurumu::tamamlandi && t.tamamlanmaTs) {
                // A new key starts at 0, so the first completion always replaces it.
                qint64& last = latest[*t.ekipmanId];
                last = std::max(last, *t.tamamlanmaTs);
            }
        }
        int due = 0;
        for (const Ekipman& e : all) {
            if (e.bakimPeriyoduGun) {
                // Counts from the latest completion, else the installation date, else the creation
                // date.
                const qint64 base = latest.value(*e.id, e.kurulumTarihi.value_or(e.createdAt));
                // The sum is 64-bit because kDay is; 30 days in milliseconds already exceeds a
                // 32-bit int. A period ending exactly at kNow counts as due.
                due += base + *e.bakimPeriyoduGun * kDay <= kNow ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(due);
    });
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const auto marks = EquipmentMarks::evaluate(all, talepler, kNow);
        benchmark::DoNotOptimize(marks.size());
        // Read while marks is still alive, so freeing the result is outside this total, though
        // inside the library's own time.
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    }
    reportRatio(state, totalMs / double(state.iterations()), bare);
}
BENCHMARK(BM_EquipmentListMarks)->Unit(benchmark::kMillisecond);

// Each piece scanning every request, as the rule alone would: what grouping saves.
void BM_EquipmentListMarksUngrouped(benchmark::State& state)
{
    const QList<Ekipman>& all = pieces();
    const QList<ServisTalebi>& talepler = requests();
    for (auto _ : state) {
        int due = 0;
        for (const Ekipman& e : all) {
            due += EquipmentMarks::of(e, talepler, kNow).bakimZamani ? 1 : 0;
        }
        benchmark::DoNotOptimize(due);
    }
}
// Up to 250 million piece and request pairs in a pass, hence a single fixed iteration.
BENCHMARK(BM_EquipmentListMarksUngrouped)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ServiceRevenueReport(benchmark::State& state)
{
    const QList<ServisTalebi>& talepler = requests();
    const QList<ServisParcaKullanimi>& parcalar = parts();
    // The bare loop: parts summed per request in a hash, then the billed requests added up.
    const double bare = bareMs([&] {
        QHash<qint64, double> partsByRequest;
        for (const ServisParcaKullanimi& p : parcalar) {
            partsByRequest[p.servisTalebiId] += p.miktar * p.birimFiyat;
        }
        double total = 0;
        QHash<qint64, double> byTechnician;
        for (const ServisTalebi& t : talepler) {
            if (t.durum == ServisDurumu::tamamlandi) {
                // A request without parts rows adds only its labour, since value() returns 0 for a
                // missing key.
                const double value = t.iscilikUcreti + partsByRequest.value(*t.id);
                total += value;
                // Requests without a technician gather under 0, which cannot clash with the
                // generated ids 2000 to 2039.
                byTechnician[t.teknisyenId.value_or(0)] += value;
            }
        }
        benchmark::DoNotOptimize(total);
    });
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const ServisKarlilikOzet ozet = ServisKarlilikService::evaluate(talepler, parcalar);
        // Both evaluations fall in one timed span, so the reported time and ratio are for the pair
        // together.
        const auto performans = TeknisyenPerformansService::evaluate(talepler);
        benchmark::DoNotOptimize(ozet.servisSayisi);
        benchmark::DoNotOptimize(performans.size());
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    }
    reportRatio(state, totalMs / double(state.iterations()), bare);
}
BENCHMARK(BM_ServiceRevenueReport)->Unit(benchmark::kMillisecond);

}  // namespace
