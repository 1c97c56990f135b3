#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>

#include <QCoroTask>

#include "big_firm.h"
#include "data/local_data_repository.h"
#include "db/database_helper.h"
#include "engine/category_store.h"
#include "engine/stok_value_cache.h"
#include "providers/app_state.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/dashboard/today_briefing_card.h"
#include "screens/stock/stok_list_screen.h"
#include "utils/memory_preference_store.h"
#include "utils/preference_store.h"

// The dashboard ("Bugün") and the stock list ("Stok ve Malzeme") opened on the big firm, as
// the shell opens them, offscreen. Per open: the first paint (the page built and drawn once),
// the longest stall of the event loop measured by a 5 ms timer on the UI thread until the page
// is complete, and the time to complete. Targets: first paint under 150 ms, no stall over
// 50 ms, complete under 300 ms (the stock list on a second open). The RSS counter is the
// process's resident memory after the opens.
namespace {

class StallProbe {
public:
    StallProbe()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_since.restart());
        });
        m_since.start();
        m_timer.start();
    }
    // The gap since the last tick counts too: a stall that has not ended yet.
    qint64 longestMs() const { return std::max(m_longest, m_since.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_since;
    qint64 m_longest = 0;
};

double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    return 0;
}

class Firm {
public:
    static Firm& instance()
    {
        static Firm firm;
        BigFirm::instance();
        return firm;
    }
    AppState& state() { return *m_state; }

private:
    Firm()
    {
        BigFirm::instance();
        PreferenceStore::setInstance(std::make_unique<MemoryPreferenceStore>());
        CategoryStore::setStore(&m_catalogue);
        int tracked = 0;
        for (DocCategory category : CategoryStore::categories()) {
            if (category.validityMonths && tracked < 3) {
                category.tracked = true;
                CategoryStore::addOrUpdate(category);
                ++tracked;
            }
        }
        DataRepository::setInstance(
            std::make_shared<LocalDataRepository>(DatabaseHelper::instance()));
        m_state = std::make_unique<AppState>();
        QCoro::waitFor(m_state->load());
    }
    MemoryPreferenceStore m_catalogue;
    std::unique_ptr<AppState> m_state;
};

struct OpenFigures {
    double firstPaintMs = 0;
    double stallMs = 0;
    double completeMs = 0;
};

// Builds the page, draws it once, then runs the loop until `complete` holds.
template <class Page>
OpenFigures openPage(const std::function<Page*()>& make, const std::function<bool(Page*)>& complete)
{
    OpenFigures figures;
    StallProbe probe;
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<Page> page(make());
    page->resize(1040, 720);
    page->show();
    QPixmap picture(page->size());
    page->render(&picture);
    figures.firstPaintMs = double(clock.nsecsElapsed()) / 1e6;
    while (!complete(page.get())) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    page->render(&picture);
    figures.completeMs = double(clock.nsecsElapsed()) / 1e6;
    QCoreApplication::processEvents();
    figures.stallMs = double(probe.longestMs());
    return figures;
}

void report(benchmark::State& state, const OpenFigures& worst)
{
    state.counters["first_paint_ms"] = worst.firstPaintMs;
    state.counters["stall_ms"] = worst.stallMs;
    state.counters["complete_ms"] = worst.completeMs;
    state.counters["rss_mb"] = residentMb();
}

OpenFigures worstOf(const OpenFigures& a, const OpenFigures& b)
{
    return {std::max(a.firstPaintMs, b.firstPaintMs), std::max(a.stallMs, b.stallMs),
            std::max(a.completeMs, b.completeMs)};
}

void BM_BigFirmDashboardOpen(benchmark::State& state)
{
    AppState& app = Firm::instance().state();
    OpenFigures worst;
    for (auto _ : state) {
        worst = worstOf(worst, openPage<DashboardScreen>(
                                   [&app] { return new DashboardScreen(app); },
                                   [](DashboardScreen* page) {
                                       return !page->isLoading() && page->briefingCard() &&
                                              !page->briefingCard()->isLoading();
                                   }));
    }
    report(state, worst);
}
BENCHMARK(BM_BigFirmDashboardOpen)->Unit(benchmark::kMillisecond)->Iterations(3);

bool stockComplete(StokListScreen* page)
{
    return !page->isLoading();
}

void BM_BigFirmStockListFirstOpen(benchmark::State& state)
{
    Firm::instance();
    OpenFigures worst;
    for (auto _ : state) {
        StokValueCache::instance().clear();
        worst = worstOf(worst, openPage<StokListScreen>([] { return new StokListScreen; },
                                                        stockComplete));
    }
    report(state, worst);
}
BENCHMARK(BM_BigFirmStockListFirstOpen)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_BigFirmStockListSecondOpen(benchmark::State& state)
{
    Firm::instance();
    openPage<StokListScreen>([] { return new StokListScreen; }, stockComplete);
    OpenFigures worst;
    for (auto _ : state) {
        worst = worstOf(worst, openPage<StokListScreen>([] { return new StokListScreen; },
                                                        stockComplete));
    }
    report(state, worst);
}
BENCHMARK(BM_BigFirmStockListSecondOpen)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole-archive copy: the first read, then every later screen's share of it.
void BM_BigFirmArchiveCopy(benchmark::State& state)
{
    AppState& app = Firm::instance().state();
    QElapsedTimer clock;
    clock.start();
    qsizetype size = QCoro::waitFor(app.allDocuments()).size();
    state.counters["first_read_ms"] = double(clock.nsecsElapsed()) / 1e6;
    for (auto _ : state) {
        size += QCoro::waitFor(app.allDocuments()).size();
    }
    benchmark::DoNotOptimize(size);
    state.counters["rss_mb"] = residentMb();
}
BENCHMARK(BM_BigFirmArchiveCopy)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
