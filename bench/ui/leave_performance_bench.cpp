/*
 * Times two list screens and the grouped table reads beneath them, on a database filled once by
 * the first use() call. The read benchmarks time the query alone. The open benchmarks first take
 * their own mean of that query, then build, load and paint a new screen in each pass while keeping
 * a second clock, and from the two figures they report the ratio as a counter beside the library's
 * own time.
 */
#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>

#include <QCoroTask>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include "data/local_data_repository.h"
#include "db/database_helper.h"
#include "db/sql_transaction.h"
#include "models/employee.h"
#include "models/leave_record.h"
#include "models/performance_review.h"
#include "providers/app_state.h"
#include "screens/leave/leave_list_model.h"
#include "screens/leave/leave_list_screen.h"
#include "screens/performance/performance_list_model.h"
#include "screens/performance/performance_list_screen.h"

// The leave and performance lists of a firm of 5,000 workers with 20,000 leave records and
// 20,000 reviews. Each list's opening (its read, the balances or latest reviews, the rows and the
// first paint) should be shown within 300 ms; the raw read of the table is measured beside it,
// and "vs_read" gives the opening as a multiple of that read.
namespace {

constexpr int kBenchWorkers = 5000;
constexpr int kBenchLeaves = 20000;
constexpr int kBenchReviews = 20000;

class LeaveFirmFile {
public:
    static LeaveFirmFile& use()
    {
        static LeaveFirmFile file;
        file.point();
        return file;
    }
    AppState& state() { return *m_state; }

private:
    LeaveFirmFile()
    {
        point();
        DatabaseHelper& db = DatabaseHelper::instance();
        {
            SqlTransaction transaction(db.database());
            for (int i = 0; i < kBenchWorkers; ++i) {
                Employee worker(QStringLiteral("Çalışan %1").arg(i), QStringLiteral("calisan"));
                // Start dates spread over the years 2005 to 2024; days stop at 28, so the date is
                // valid in every month.
                worker.startDate =
                    QDateTime(QDate(2005 + i % 20, 1 + i % 12, 1 + i % 28), QTime(9, 0))
                        .toMSecsSinceEpoch();
                db.persons().insertEmployee(worker);
            }
            const int year = QDate::currentDate().year();
            for (int i = 0; i < kBenchLeaves; ++i) {
                // One leave in five falls in the previous year, the rest in the current one, so
                // the data moves along with the day the benchmark is run.
                const int startYear = i % 5 == 0 ? year - 1 : year;
                const QDate start(startYear, 1 + i % 12, 1 + i % 25);
                // Dates are yyyymmdd numbers. Start days stop at 25 and the end adds at most 2, so
                // plain addition never leaves the month: i = 74 gives worker 1007 a leave from the
                // 25th to the 27th of March this year. Each worker gets four.
                db.persons().insertLeaveRecord(
                    LeaveRecord(1 + (i * 7919) % kBenchWorkers, LeaveType(i % 4),
                                start.year() * 10000 + start.month() * 100 + start.day(),
                                start.year() * 10000 + start.month() * 100 + start.day() + i % 3));
            }
            for (int i = 0; i < kBenchReviews; ++i) {
                // 104729 shares no factor with 5,000, so each worker gets four reviews. The
                // product fits an int only up to i = 20,505, so raising kBenchReviews much above
                // 20,000 needs a 64-bit multiplication.
                db.persons().insertPerformanceReview(PerformanceReview(
                    1 + (i * 104729) % kBenchWorkers, 2020 + i % 6, 1 + i % 4, 1 + i % 5));
            }
            transaction.commit();
        }
        // The repository is set before the state is made, and waitFor() holds the constructor
        // until load() has finished, so no benchmark starts on a half-loaded state.
        DataRepository::setInstance(std::make_shared<LocalDataRepository>(db));
        m_state = std::make_unique<AppState>();
        QCoro::waitFor(m_state->load());
    }

    void point()
    {
        const QString home = m_home.path();
        if (qgetenv("HOME") == home.toUtf8()) {
            return;
        }
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
        qputenv("XDG_DOCUMENTS_DIR", (home + QStringLiteral("/Documents")).toUtf8());
        DatabaseHelper::instance().close();
    }

    QTemporaryDir m_home;
    std::unique_ptr<AppState> m_state;
};

template <class Screen>
void openAndPaint(Screen& screen)
{
    screen.resize(1280, 720);
    screen.show();
    // Events are pumped by hand because no event loop runs inside a benchmark; the painting waits
    // until the screen reports that it has loaded.
    while (screen.isLoading()) {
        QApplication::processEvents();
    }
    QPixmap picture(screen.size());
    screen.render(&picture);
    benchmark::DoNotOptimize(picture.cacheKey());
}

// The mean of a few raw reads, in milliseconds, for the ratio beside the opening.
template <class Read>
double meanReadMs(Read read)
{
    // The five reads run before the timed loop of the caller, so they don't count in its time, but
    // they are repeated whenever the library calls the benchmark again to settle its iteration
    // count.
    constexpr int kRounds = 5;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i) {
        benchmark::DoNotOptimize(read());
    }
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    return spent.count() / kRounds;
}

qsizetype readLeave()
{
    // Only the number of groups is returned, yet the whole grouped result is built first, and that
    // is the work being timed.
    return DatabaseHelper::instance().persons().getAllLeaveRecordsGrouped().size();
}

qsizetype readReviews()
{
    return DatabaseHelper::instance().persons().getAllPerformanceReviewsGrouped().size();
}

void BM_LeaveRecordsRead(benchmark::State& state)
{
    LeaveFirmFile::use();
    for (auto _ : state) {
        benchmark::DoNotOptimize(readLeave());
    }
}
BENCHMARK(BM_LeaveRecordsRead)->Unit(benchmark::kMillisecond);

void BM_LeaveListOpen(benchmark::State& state)
{
    LeaveFirmFile& file = LeaveFirmFile::use();
    const double readMs = meanReadMs(readLeave);
    double openMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        LeaveListScreen screen(file.state());
        openAndPaint(screen);
        benchmark::DoNotOptimize(screen.proxy()->rowCount());
        // The clock stops while the screen still exists, so openMs leaves out its destruction,
        // which the library's own time includes.
        openMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    }
    state.counters["read_ms"] = readMs;
    // Mean opening divided by mean read: 900 ms over 3 passes with a read of 100 ms gives 3.
    state.counters["vs_read"] = openMs / double(state.iterations()) / readMs;
}
BENCHMARK(BM_LeaveListOpen)->Unit(benchmark::kMillisecond);

void BM_PerformanceReviewsRead(benchmark::State& state)
{
    LeaveFirmFile::use();
    for (auto _ : state) {
        benchmark::DoNotOptimize(readReviews());
    }
}
BENCHMARK(BM_PerformanceReviewsRead)->Unit(benchmark::kMillisecond);

void BM_PerformanceListOpen(benchmark::State& state)
{
    LeaveFirmFile& file = LeaveFirmFile::use();
    const double readMs = meanReadMs(readReviews);
    double openMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        PerformanceListScreen screen(file.state());
        openAndPaint(screen);
        benchmark::DoNotOptimize(screen.proxy()->rowCount());
        openMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    }
    // Set after the loop, when iterations() matches the passes summed in openMs.
    state.counters["read_ms"] = readMs;
    state.counters["vs_read"] = openMs / double(state.iterations()) / readMs;
}
BENCHMARK(BM_PerformanceListOpen)->Unit(benchmark::kMillisecond);

}  // namespace
