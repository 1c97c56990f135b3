#include <benchmark/benchmark.h>

#include "models/app_user.h"

// One PIN check of the salted form costs 10,000 SHA-256 rounds; a login or a local profile
// switch should still answer well within a tenth of a second.
namespace {

void BM_VerifySecurePin(benchmark::State& state)
{
    const QString stored = AppUser::hashPinSecure(QStringLiteral("ayse"), QStringLiteral("1234"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            AppUser::verifyPin(QStringLiteral("ayse"), QStringLiteral("1234"), stored));
    }
}
BENCHMARK(BM_VerifySecurePin)->Unit(benchmark::kMillisecond);

void BM_VerifyLegacyPin(benchmark::State& state)
{
    const QString stored = AppUser::hashPin(QStringLiteral("ayse"), QStringLiteral("1234"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            AppUser::verifyPin(QStringLiteral("ayse"), QStringLiteral("1234"), stored));
    }
}
BENCHMARK(BM_VerifyLegacyPin)->Unit(benchmark::kMicrosecond);

}  // namespace
