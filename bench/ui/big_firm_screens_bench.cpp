#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMutex>
#include <QPixmap>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include <QCoroFuture>
#include <QCoroTask>
#include <malloc.h>
#include <sqlite3.h>

#include "big_firm.h"
#include "raw_step_loop.h"
#include "stall_probe.h"
#include "data/local_data_repository.h"
#include "db/database_helper.h"
#include "engine/category_store.h"
#include "engine/stok_value_cache.h"
#include "providers/app_state.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/dashboard/today_briefing_card.h"
#include "screens/projects/project_screen.h"
#include "screens/search/search_screen.h"
#include "screens/shell/destination_pages.h"
#include "screens/stock/stok_list_screen.h"
#include "services/navigation_table.h"
#include "utils/memory_preference_store.h"
#include "utils/preference_store.h"
#include "widgets/busy_spinner.h"
#include "widgets/record_table_model.h"

// The dashboard ("Bugün") and the stock list ("Stok ve Malzeme") opened on the big firm, as
// the shell opens them, offscreen. Per open: the first paint (the page built and drawn once),
// the longest stall of the event loop measured by a 5 ms timer on the UI thread until the page
// is complete (the first paint counts as the window's; the bench's own picture of the complete
// page does not: the program never draws it; stall_with_picture_ms counts it in), and the time
// to complete. Targets: first paint under
// 150 ms, no stall over 50 ms, complete under 300 ms (the stock list on a second open). The RSS
// counter is the process's resident memory after the opens.
//
// Every sidebar destination is opened the same way (BigFirmDestination/<id>); beside its
// figures stand its reads: every SELECT its connections ran while it opened, timed from the
// first step to the last row (so the program's work between rows counts), and the same
// statements stepped raw over the same span, each on the thread it ran on, with every column
// read, right after each open (reads_x_raw, target at most 1.3). The reads run while the window's
// thread builds the page and share the CPU's caches with it; the replay runs alone. The same
// statement with nothing done between its rows takes 10 to 18 ms one open and 10 the next, so a
// single open says little: each open is compared with its own replay and reads_x_raw is the
// median of those ratios over the opens, the worst beside it (reads_x_raw_worst); first paint,
// stall and complete stay the worst of the opens. BigFirmEveryDestination visits them all in
// turn, as the shell does (the page left is deleted), and reports the resident memory before and
// after.
namespace {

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

// What the heap holds, not what it once held: freed memory handed back first. Only here: on
// a big heap the trim takes about 100 ms, too long for the program's window.
double trimmedResidentMb()
{
    malloc_trim(0);
    return residentMb();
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
        m_startRssMb = residentMb();
        m_startTrimmedRssMb = trimmedResidentMb();
    }
    MemoryPreferenceStore m_catalogue;
    std::unique_ptr<AppState> m_state;

public:
    double startRssMb() const { return m_startRssMb; }
    double startTrimmedRssMb() const { return m_startTrimmedRssMb; }

private:
    double m_startRssMb = 0;
    double m_startTrimmedRssMb = 0;
};

struct OpenFigures {
    double firstPaintMs = 0;
    double stallMs = 0;
    double completeMs = 0;
    // The stall with the bench's own picture of the complete page counted in.
    double stallWithPictureMs = 0;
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
    probe.outside([&] { page->render(&picture); });
    figures.completeMs = double(clock.nsecsElapsed()) / 1e6;
    QCoreApplication::processEvents();
    figures.stallMs = double(probe.longestMs());
    figures.stallWithPictureMs = double(probe.longestWithBenchMs());
    return figures;
}

void report(benchmark::State& state, const OpenFigures& worst)
{
    state.counters["first_paint_ms"] = worst.firstPaintMs;
    state.counters["stall_ms"] = worst.stallMs;
    state.counters["stall_with_picture_ms"] = worst.stallWithPictureMs;
    state.counters["complete_ms"] = worst.completeMs;
    state.counters["rss_mb"] = residentMb();
}

OpenFigures worstOf(const OpenFigures& a, const OpenFigures& b)
{
    return {std::max(a.firstPaintMs, b.firstPaintMs), std::max(a.stallMs, b.stallMs),
            std::max(a.completeMs, b.completeMs),
            std::max(a.stallWithPictureMs, b.stallWithPictureMs)};
}

void BM_BigFirmDashboardOpen(benchmark::State& state)
{
    AppState& app = Firm::instance().state();
    OpenFigures worst;
    for (auto _ : state) {
        worst =
            worstOf(worst, openPage<DashboardScreen>([&app] { return new DashboardScreen(app); },
                                                     [](DashboardScreen* page) {
                                                         return !page->isLoading() &&
                                                                page->briefingCard() &&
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
        worst = worstOf(worst,
                        openPage<StokListScreen>([] { return new StokListScreen; }, stockComplete));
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
        worst = worstOf(worst,
                        openPage<StokListScreen>([] { return new StokListScreen; }, stockComplete));
    }
    report(state, worst);
}
BENCHMARK(BM_BigFirmStockListSecondOpen)->Unit(benchmark::kMillisecond)->Iterations(3);

// A project's page: its reads take in every quote and every stock material of the firm.
void BM_BigFirmProjectPageOpen(benchmark::State& state)
{
    AppState& app = Firm::instance().state();
    const Project project = *DatabaseHelper::instance().projects().getProject(1);
    OpenFigures worst;
    for (auto _ : state) {
        worst = worstOf(worst, openPage<ProjectScreen>(
                                   [&app, &project] { return new ProjectScreen(app, project); },
                                   [](ProjectScreen* page) { return !page->isLoading(); }));
    }
    report(state, worst);
}
BENCHMARK(BM_BigFirmProjectPageOpen)->Unit(benchmark::kMillisecond)->Iterations(3);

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

// The search page (the sidebar's search entry) on the big firm: it shares the whole-archive
// copy and folds its texts into an index. The copy is dropped before each open, so every open
// reads it first.
void BM_BigFirmSearchOpen(benchmark::State& state)
{
    AppState& app = Firm::instance().state();
    OpenFigures worst;
    for (auto _ : state) {
        app.releaseUnheldArchive();
        worst = worstOf(worst, openPage<SearchScreen>([&app] { return new SearchScreen(app); },
                                                      [](SearchScreen* page) {
                                                          return page->isLoaded() &&
                                                                 page->othersLoaded();
                                                      }));
    }
    report(state, worst);
}
BENCHMARK(BM_BigFirmSearchOpen)->Unit(benchmark::kMillisecond)->Iterations(2);

// A word typed into the search page letter by letter, as a quick typist types (a key every
// 80 ms), over the big firm's archive: the longest stall of the event loop from the first key
// to the whole word's results shown (target under 50 ms), the longest a key press took to
// handle, and the time from the last key to the word's results.
void BM_BigFirmSearchTyping(benchmark::State& state)
{
    constexpr qint64 kKeyIntervalMs = 80;
    const QString word = QStringLiteral("sözleşme");
    AppState& app = Firm::instance().state();
    SearchScreen page(app);
    page.resize(1040, 720);
    page.show();
    while (!page.isLoaded() || !page.othersLoaded()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    const auto settle = [&page] {
        while (page.isSearching()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        QCoreApplication::processEvents();
    };
    double stallMs = 0;
    double keyMs = 0;
    double lastResultsMs = 0;
    qsizetype found = 0;
    for (auto _ : state) {
        page.field()->clear();
        settle();
        StallProbe probe;
        QElapsedTimer clock;
        for (const QChar letter : word) {
            QElapsedTimer interval;
            interval.start();
            clock.start();
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(letter));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(letter));
            QApplication::sendEvent(page.field(), &press);
            QApplication::sendEvent(page.field(), &release);
            keyMs = std::max(keyMs, double(clock.nsecsElapsed()) / 1e6);
            while (interval.elapsed() < kKeyIntervalMs && letter != word.back()) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
            }
        }
        settle();
        lastResultsMs = std::max(lastResultsMs, double(clock.nsecsElapsed()) / 1e6);
        stallMs = std::max(stallMs, double(probe.longestMs()));
        found = page.documentModel()->rowCount();
    }
    if (page.field()->text() != word || !page.smartResult()) {
        state.SkipWithError("the word's results were not shown");
    }
    state.counters["stall_ms"] = stallMs;
    state.counters["key_ms"] = keyMs;
    state.counters["last_results_ms"] = lastResultsMs;
    state.counters["found"] = double(found);
}
BENCHMARK(BM_BigFirmSearchTyping)->Unit(benchmark::kMillisecond)->Iterations(3);

// The SELECTs run on the owner's and the readers' connections while recording, each timed
// from its first step to its end (its last row read, or its reset), the caller's work between
// rows included. SQLite's own profile time counts in whole milliseconds (the VFS clock), so a
// read of a few microseconds would show as 0 or 1 ms: both ends are taken on a nanosecond
// clock here instead, at SQLite's start and end events.
class ReadTrace {
public:
    // Where a read ran: the owner's connection on the window's thread, or a reader's thread.
    enum class Where { owner, reader, sideReader };
    struct Read {
        QByteArray sql;
        qint64 ns = 0;
        Where where = Where::owner;
    };
    static ReadTrace& instance()
    {
        static ReadTrace trace;
        return trace;
    }
    // Attaches to every connection; each reader's is reached from its own thread.
    void attach()
    {
        sqlite3_trace_v2(DatabaseHelper::instance().database().handle(), kEvents,
                         &ReadTrace::onEvent, this);
        const std::pair<DatabaseReader*, Where> readers[] = {
            {&DatabaseHelper::instance().reader(), Where::reader},
            {&DatabaseHelper::instance().sideReader(), Where::sideReader}};
        for (const auto& [reader, where] : readers) {
            QFuture<sqlite3*> attaching = reader->run([this] {
                sqlite3* handle = DatabaseReader::current()->handle();
                sqlite3_trace_v2(handle, kEvents, &ReadTrace::onEvent, this);
                return handle;
            });
            attaching.waitForFinished();
            QMutexLocker lock(&m_mutex);
            m_where.insert(attaching.result(), where);
        }
    }
    void start()
    {
        QMutexLocker lock(&m_mutex);
        m_reads.clear();
        m_on = true;
    }
    std::vector<Read> stop()
    {
        QMutexLocker lock(&m_mutex);
        m_on = false;
        return std::move(m_reads);
    }

private:
    static constexpr unsigned kEvents = SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE;

    static qint64 nowNs()
    {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    static int onEvent(unsigned event, void* context, void* statement, void* detail)
    {
        const qint64 now = nowNs();
        auto* self = static_cast<ReadTrace*>(context);
        auto* stmt = static_cast<sqlite3_stmt*>(statement);
        if (event == SQLITE_TRACE_STMT) {
            QMutexLocker lock(&self->m_mutex);
            self->m_started.insert(stmt, now);
            return 0;
        }
        qint64 ns = *static_cast<qint64*>(detail);
        {
            QMutexLocker lock(&self->m_mutex);
            if (const auto started = self->m_started.find(stmt); started != self->m_started.end()) {
                ns = now - *started;
                self->m_started.erase(started);
            }
        }
        const QByteArray head = QByteArray(sqlite3_sql(stmt)).trimmed().left(6).toUpper();
        if (!head.startsWith("SELECT") && !head.startsWith("WITH")) {
            return 0;
        }
        char* expanded = sqlite3_expanded_sql(stmt);
        QMutexLocker lock(&self->m_mutex);
        if (self->m_on && expanded) {
            self->m_reads.push_back({QByteArray(expanded), ns,
                                     self->m_where.value(sqlite3_db_handle(stmt), Where::owner)});
        }
        sqlite3_free(expanded);
        return 0;
    }

    QMutex m_mutex;
    bool m_on = false;
    std::vector<Read> m_reads;
    QHash<sqlite3_stmt*, qint64> m_started;  // statements running, from when
    QHash<sqlite3*, Where> m_where;          // the readers' connections
};

struct RawFigures {
    double ms = 0;
    qint64 rows = 0;
    std::vector<qint64> ns;  // of each read
};

// One statement stepped with plain sqlite3 calls, every column read as the record kit reads
// it, timed over the same span as the program's (first step to last row; preparing and
// finalising are outside).
qint64 stepRaw(sqlite3* db, const QByteArray& sql, qint64& rows)
{
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK) {
        return 0;
    }
    QElapsedTimer clock;
    clock.start();
    benchmark::DoNotOptimize(rawStepRows(stmt, rows));
    const qint64 ns = clock.nsecsElapsed();
    sqlite3_finalize(stmt);
    return ns;
}

// The statements replayed raw, each on the thread it ran on (a reader's, or the window's for
// the owner's connection) and in the same order, on a connection of its own per thread: the
// same raw loop took from 0.75 to 1.3 times as long on a reader's thread as on the window's
// (each thread its own heap and caches), which is no work of the program's. The second of two
// passes, so its page cache is as warm as the program's.
RawFigures replayRaw(const std::vector<ReadTrace::Read>& reads)
{
    const QByteArray path = BigFirm::instance().filePath().toUtf8();
    std::map<ReadTrace::Where, sqlite3*> connections;
    for (const ReadTrace::Read& read : reads) {
        if (!connections.count(read.where)) {
            sqlite3* db = nullptr;
            sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
            connections[read.where] = db;
        }
    }
    const auto onItsThread = [](ReadTrace::Where where, const std::function<void()>& step) {
        if (where == ReadTrace::Where::owner) {
            step();
            return;
        }
        DatabaseReader& reader = where == ReadTrace::Where::reader
                                     ? DatabaseHelper::instance().reader()
                                     : DatabaseHelper::instance().sideReader();
        QFuture<int> stepping = reader.run([&step] {
            step();
            return 0;
        });
        stepping.waitForFinished();
    };
    RawFigures figures;
    for (int pass = 0; pass < 2; ++pass) {
        figures = {};
        qint64 ns = 0;
        for (const ReadTrace::Read& read : reads) {
            qint64 taken = 0;
            sqlite3* db = connections[read.where];
            onItsThread(read.where, [&taken, &figures, db, &read] {
                taken = stepRaw(db, read.sql, figures.rows);
            });
            figures.ns.push_back(taken);
            ns += taken;
        }
        figures.ms = double(ns) / 1e6;
    }
    for (const auto& [where, db] : connections) {
        sqlite3_close(db);
    }
    return figures;
}

// Busy while a spinner shows (a loading page, the briefing's strip) or the dashboard has cards
// of its first batch to build.
bool pageBusy(QWidget* page)
{
    if (auto* dashboard = qobject_cast<DashboardScreen*>(page)) {
        if (dashboard->isLoading() ||
            (dashboard->briefingCard() && dashboard->briefingCard()->isLoading())) {
            return true;
        }
    }
    const QList<BusySpinner*> spinners = page->findChildren<BusySpinner*>();
    return std::any_of(spinners.begin(), spinners.end(),
                       [](const BusySpinner* spinner) { return spinner->isVisible(); });
}

struct DestinationFigures {
    OpenFigures open;
    double readsMs = 0;
    int statements = 0;
    RawFigures raw;
};

constexpr int kCompleteCapMs = 15000;
// Reads of a few rows take microseconds: run on a page just built, they find the CPU's caches
// filled with the page and take some 30 µs, the raw replay right behind each other 2 µs; the
// same statement through the program in a warm loop takes what raw does. Below a millisecond
// a screen's reads are compared as one millisecond on either side.
constexpr double kReadsFloorMs = 1.0;
// Cards and rows may still come in batches after the spinners go: the stall probe keeps
// watching this long after.
constexpr int kSettleMs = 300;

DestinationFigures openDestination(const SidebarDestination& destination, bool traceReads)
{
    AppState& app = Firm::instance().state();
    DestinationFigures figures;
    if (traceReads) {
        ReadTrace::instance().start();
    }
    StallProbe probe;
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QWidget> page(DestinationPages::buildScreen(destination, &app));
    page->resize(1040, 720);
    page->show();
    QPixmap picture(page->size());
    page->render(&picture);
    figures.open.firstPaintMs = double(clock.nsecsElapsed()) / 1e6;
    // ORVANTA_BENCH_SHOTS=<folder> keeps each page as first drawn and as complete, to see the
    // loading state a user sees while the reads run. Saving takes time: read no figures then.
    const QString shots = qEnvironmentVariable("ORVANTA_BENCH_SHOTS");
    const auto keep = [&shots, &destination](const QPixmap& drawn, const char* moment) {
        if (!shots.isEmpty()) {
            drawn.save(
                QStringLiteral("%1/%2-%3.png").arg(shots, destination.id, QLatin1String(moment)));
        }
    };
    keep(picture, "first");
    while (pageBusy(page.get()) && clock.elapsed() < kCompleteCapMs) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    probe.outside([&] { page->render(&picture); });
    figures.open.completeMs = double(clock.nsecsElapsed()) / 1e6;
    probe.outside([&] { keep(picture, "complete"); });
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < kSettleMs) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    figures.open.stallMs = double(probe.longestMs());
    figures.open.stallWithPictureMs = double(probe.longestWithBenchMs());
    page.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (traceReads) {
        const std::vector<ReadTrace::Read> reads = ReadTrace::instance().stop();
        figures.statements = int(reads.size());
        figures.raw = replayRaw(reads);
        // ORVANTA_BENCH_READS=1 lists each read with its time and its time raw, to see where a
        // screen's go.
        const bool list = qEnvironmentVariableIsSet("ORVANTA_BENCH_READS");
        for (std::size_t i = 0; i < reads.size(); ++i) {
            figures.readsMs += double(reads[i].ns) / 1e6;
            if (list) {
                const double rawMs =
                    i < figures.raw.ns.size() ? double(figures.raw.ns[i]) / 1e6 : 0;
                fprintf(stderr, "%s %8.3f ms  raw %8.3f ms  %s\n", qPrintable(destination.id),
                        double(reads[i].ns) / 1e6, rawMs, reads[i].sql.left(160).constData());
            }
        }
    }
    return figures;
}

QList<SidebarDestination> everyDestination()
{
    QList<SidebarDestination> all;
    for (const SidebarGroup& group : NavigationTable::sidebarGroups(true, true)) {
        all += group.destinations;
    }
    return all;
}

void BM_BigFirmDestination(benchmark::State& state, const SidebarDestination& destination)
{
    Firm::instance();
    static const bool attached = [] {
        ReadTrace::instance().attach();
        return true;
    }();
    benchmark::DoNotOptimize(attached);
    // A first open warms the caches a user's earlier visits would have warmed.
    openDestination(destination, false);
    OpenFigures worst;
    std::vector<DestinationFigures> opens;
    for (auto _ : state) {
        opens.push_back(openDestination(destination, true));
        worst = worstOf(worst, opens.back().open);
    }
    report(state, worst);
    if (opens.empty()) {
        return;
    }
    const auto ratio = [](const DestinationFigures& open) {
        return std::max(open.readsMs, kReadsFloorMs) / std::max(open.raw.ms, kReadsFloorMs);
    };
    std::sort(opens.begin(), opens.end(),
              [&ratio](const DestinationFigures& a, const DestinationFigures& b) {
                  return ratio(a) < ratio(b);
              });
    // With an even count the higher of the middle two.
    const DestinationFigures& median = opens[opens.size() / 2];
    state.counters["statements"] = median.statements;
    state.counters["rows"] = double(median.raw.rows);
    state.counters["reads_ms"] = median.readsMs;
    state.counters["raw_ms"] = median.raw.ms;
    state.counters["reads_x_raw"] = ratio(median);
    state.counters["reads_x_raw_worst"] = ratio(opens.back());
}

void BM_BigFirmEveryDestination(benchmark::State& state)
{
    const double startMb = Firm::instance().startRssMb();
    double highestMb = 0;
    for (auto _ : state) {
        for (const SidebarDestination& destination : everyDestination()) {
            openDestination(destination, false);
            highestMb = std::max(highestMb, residentMb());
        }
    }
    state.counters["rss_start_mb"] = startMb;
    state.counters["rss_highest_mb"] = highestMb;
    state.counters["rss_mb"] = residentMb();
    // Beside them, what the heap holds at the start and at the end (the bench built the big firm
    // in this process, so the allocator keeps more than the program would).
    state.counters["held_start_mb"] = Firm::instance().startTrimmedRssMb();
    state.counters["held_mb"] = trimmedResidentMb();
}

// Every sidebar destination visited twice in the shell's order, the first visit of each the
// first of the process (run it alone: --benchmark_filter=BigFirmEveryDestinationTwice), with no
// open beforehand to warm what a visit warms: per destination the longest stall of its first
// and of its second visit (<id>_first_ms, <id>_second_ms; target at most 50 ms each), and how
// many visits stalled longer. ORVANTA_BENCH_READS=1 lists, after each visit, the reads that ran
// on the window's thread.
constexpr double kStallTargetMs = 50;

double visitStall(const SidebarDestination& destination, const char* visit)
{
    const bool listReads = qEnvironmentVariableIsSet("ORVANTA_BENCH_READS");
    if (listReads) {
        ReadTrace::instance().start();
    }
    const double stallMs = openDestination(destination, false).open.stallMs;
    if (listReads) {
        for (const ReadTrace::Read& read : ReadTrace::instance().stop()) {
            if (read.where == ReadTrace::Where::owner) {
                fprintf(stderr, "%s %s window %8.3f ms  %s\n", qPrintable(destination.id), visit,
                        double(read.ns) / 1e6, read.sql.left(160).constData());
            }
        }
    }
    fprintf(stderr, "%-14s %-6s stall %4.0f ms%s\n", qPrintable(destination.id), visit, stallMs,
            stallMs > kStallTargetMs ? "  over 50" : "");
    return stallMs;
}

void BM_BigFirmEveryDestinationTwice(benchmark::State& state)
{
    Firm::instance();
    if (qEnvironmentVariableIsSet("ORVANTA_BENCH_READS")) {
        ReadTrace::instance().attach();
    }
    const QList<SidebarDestination> destinations = everyDestination();
    for (auto _ : state) {
        int over = 0;
        double worstFirst = 0;
        double worstSecond = 0;
        for (const char* visit : {"first", "second"}) {
            double& worst = visit == std::string_view("first") ? worstFirst : worstSecond;
            for (const SidebarDestination& destination : destinations) {
                const double stallMs = visitStall(destination, visit);
                state.counters[destination.id.toStdString() + '_' + visit + "_ms"] = stallMs;
                worst = std::max(worst, stallMs);
                over += stallMs > kStallTargetMs ? 1 : 0;
            }
        }
        state.counters["worst_first_ms"] = worstFirst;
        state.counters["worst_second_ms"] = worstSecond;
        state.counters["visits_over_50"] = over;
    }
}

[[maybe_unused]] const bool kDestinationsRegistered = [] {
    for (const SidebarDestination& destination : everyDestination()) {
        benchmark::RegisterBenchmark(
            ("BigFirmDestination/" + destination.id.toStdString()).c_str(),
            [destination](benchmark::State& state) { BM_BigFirmDestination(state, destination); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    }
    benchmark::RegisterBenchmark("BigFirmEveryDestination", BM_BigFirmEveryDestination)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("BigFirmEveryDestinationTwice", BM_BigFirmEveryDestinationTwice)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    return true;
}();

}  // namespace
