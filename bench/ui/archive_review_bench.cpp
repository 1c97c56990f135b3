/*
 * Times opening the audit and statistics screens on the big firm, and beside them the queries and
 * calculations alone. ReviewFirm supplies the loaded AppState and a category catalogue held in
 * memory, and each benchmark calls its use() before the timed loop. The open benchmarks go through
 * openAndPaint(), which builds a screen, runs the event loop until it has loaded and renders it
 * into a pixmap. The raw benchmarks call the database and the engines directly.
 */
#include <QCoreApplication>
#include <QListView>
#include <QPixmap>

#include <QCoroTask>

#include <benchmark/benchmark.h>

#include <memory>

#include "big_firm.h"
#include "data/local_data_repository.h"
#include "db/database_helper.h"
#include "engine/archive_stats.h"
#include "engine/category_store.h"
#include "engine/compliance_engine.h"
#include "providers/app_state.h"
#include "screens/documents/denetim_screen.h"
#include "screens/documents/stats_screen.h"
#include "utils/clock.h"
#include "utils/memory_preference_store.h"

// The audit view and the archive statistics of the big firm: 5,000 persons, 50,000 documents
// with their page text, five tracked types. Each page's opening (its read, the figures and the
// first paint at 1280×720) should stay within 200 ms; the raw read and calculation of each
// are measured beside it.
namespace {

constexpr int kTrackedTypes = 5;

class ReviewFirm {
public:
    // The repository and the category store are process-wide settings that other benchmarks may
    // replace, so each call puts this firm's own back. The constructor's work, including the load,
    // happens only on the first call.
    static ReviewFirm& use()
    {
        static ReviewFirm firm;
        BigFirm::instance();
        DataRepository::setInstance(
            std::make_shared<LocalDataRepository>(DatabaseHelper::instance()));
        CategoryStore::setStore(&firm.m_catalogue);
        return firm;
    }
    AppState& state() { return *m_state; }
    QList<Employee> persons() const { return m_state->employees(); }

private:
    ReviewFirm()
    {
        BigFirm::instance();
        // The store is switched before the reset, so that the built-in categories and the tracked
        // flags are written to m_catalogue.
        CategoryStore::setStore(&m_catalogue);
        CategoryStore::resetToBuiltIns();
        int tracked = 0;
        // The loop variable is a copy, so the flag takes effect only through addOrUpdate(). The
        // first five categories in the catalogue's order are marked, or fewer if it holds fewer.
        for (DocCategory category : CategoryStore::categories()) {
            if (tracked < kTrackedTypes) {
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
    // CategoryStore is given a pointer to this member. It stays valid because the firm is a
    // function static that lives until the process exits.
    MemoryPreferenceStore m_catalogue;
    std::unique_ptr<AppState> m_state;
};

// Works for a screen that can be built from an AppState and has isLoading(). The screen is never
// shown: render() paints it straight into the pixmap. Its destruction also counts towards the
// caller's iteration.
template <typename Screen>
void openAndPaint(AppState& app)
{
    Screen screen(app);
    screen.resize(1280, 720);
    while (screen.isLoading()) {
        QCoreApplication::processEvents();
    }
    QPixmap picture(screen.size());
    screen.render(&picture);
    benchmark::DoNotOptimize(picture.cacheKey());
}

void BM_AuditRawRead(benchmark::State& state)
{
    ReviewFirm& firm = ReviewFirm::use();
    // Persons, tracked names and the time are fetched once, outside the loop, so an iteration
    // covers just the query for the facts and the calculation.
    const QList<Employee> persons = firm.persons();
    const QStringList tracked = CategoryStore::trackedNames();
    const qint64 nowMs = Clock::now().toMSecsSinceEpoch();
    for (auto _ : state) {
        const QList<ComplianceRow> rows = ComplianceEngine::computeFromFacts(
            persons, DatabaseHelper::instance().documents().complianceFacts(), tracked, nowMs);
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(BM_AuditRawRead)->Unit(benchmark::kMillisecond);

void BM_AuditOpen(benchmark::State& state)
{
    AppState& app = ReviewFirm::use().state();
    for (auto _ : state) {
        openAndPaint<DenetimScreen>(app);
    }
}
BENCHMARK(BM_AuditOpen)->Unit(benchmark::kMillisecond);

void BM_StatsRawRead(benchmark::State& state)
{
    ReviewFirm& firm = ReviewFirm::use();
    for (auto _ : state) {
        // The input is put together anew in each iteration, so the three queries and the copy of
        // the persons are timed together with the summary.
        DocumentQueries& documents = DatabaseHelper::instance().documents();
        ArchiveStats::Input input;
        input.persons = firm.persons();
        input.documents = documents.documentFacts();
        input.createdAt = documents.createdTimes();
        input.readable = documents.readableCount();
        benchmark::DoNotOptimize(ArchiveStats::summarize(input, Clock::nowMs()).documents);
    }
}
BENCHMARK(BM_StatsRawRead)->Unit(benchmark::kMillisecond);

void BM_StatsOpen(benchmark::State& state)
{
    AppState& app = ReviewFirm::use().state();
    for (auto _ : state) {
        openAndPaint<StatsScreen>(app);
    }
}
BENCHMARK(BM_StatsOpen)->Unit(benchmark::kMillisecond);

// The whole archive read as the screens on a client read it, page text included: what the
// indexes spare here.
void BM_ReviewAllDocumentsRead(benchmark::State& state)
{
    ReviewFirm::use();
    for (auto _ : state) {
        benchmark::DoNotOptimize(DatabaseHelper::instance().documents().getAllDocuments().size());
    }
}
BENCHMARK(BM_ReviewAllDocumentsRead)->Unit(benchmark::kMillisecond);

}  // namespace
