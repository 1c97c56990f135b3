/*
 * Times the opening of the assignment list and, beside it, the read of the whole table.
 * ZimmetFirmFile fills a database once in a temporary home and loads the AppState for the screen;
 * use() also switches the process back to that home, so it comes before any read. The opening
 * benchmark first times both kinds of read itself, then reports them as counters together with the
 * ratio.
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
#include "models/zimmet_kaydi.h"
#include "providers/app_state.h"
#include "screens/zimmet/zimmet_list_model.h"
#include "screens/zimmet/zimmet_list_screen.h"

// The assignment list of a firm of 5,000 workers holding 30,000 items between them. Its opening
// (the one read of every item, the counts, the rows and the first paint) should be shown within
// 300 ms; the raw read of the table is measured beside it, and "vs_read" gives the opening as a
// multiple of that read. "per_worker_ms" is the same read done one query per worker, as the list
// would without the grouped read, for comparison.
namespace {

constexpr int kZimmetWorkers = 5000;
constexpr int kZimmetItems = 30000;

class ZimmetFirmFile {
public:
    static ZimmetFirmFile& use()
    {
        static ZimmetFirmFile file;
        file.point();
        return file;
    }
    AppState& state() { return *m_state; }

private:
    ZimmetFirmFile()
    {
        point();
        DatabaseHelper& db = DatabaseHelper::instance();
        {
            SqlTransaction transaction(db.database());
            for (int i = 0; i < kZimmetWorkers; ++i) {
                // Workers are inserted first and in order: the items below and readPerWorker()
                // count on their ids being 1 to 5,000.
                db.persons().insertEmployee(
                    Employee(QStringLiteral("Çalışan %1").arg(i), QStringLiteral("calisan")));
            }
            const QStringList names{QStringLiteral("Baret"), QStringLiteral("Eldiven"),
                                    QStringLiteral("Yelek"), QStringLiteral("Gözlük"),
                                    QStringLiteral("Matkap")};
            const qint64 start = QDateTime(QDate(2024, 1, 1), QTime(9, 0)).toMSecsSinceEpoch();
            for (int i = 0; i < kZimmetItems; ++i) {
                // 7919 and 5,000 share no factor, so every run of 5,000 items reaches each worker
                // once, six items each in all. Items 0, 1 and 2 go to workers 1, 2920 and 839.
                ZimmetKaydi item(1 + (i * 7919) % kZimmetWorkers, names[i % names.size()],
                                 1 + i % 3, start + qint64(i) * 3600 * 1000, {});
                // Divisibility by 7 is tested first: item 21 gets 2, item 9 gets 1 and item 10
                // gets 0. Of every 21 items, 3 get 2, 6 get 1 and 12 get 0.
                item.status = ZimmetDurumu(i % 7 == 0 ? 2 : (i % 3 == 0 ? 1 : 0));
                if (item.status != ZimmetDurumu::zimmette) {
                    // Set only for items whose status is not zimmette, one day after they were
                    // assigned.
                    item.returnDate = item.assignedDate + 86400 * 1000;
                }
                db.tasks().insertZimmetKaydi(item);
            }
            transaction.commit();
        }
        // The repository is installed before the AppState is made and loaded; waitFor() turns the
        // event loop until the load is done.
        DataRepository::setInstance(std::make_shared<LocalDataRepository>(db));
        m_state = std::make_unique<AppState>();
        QCoro::waitFor(m_state->load());
    }

    void point()
    {
        const QString home = m_home.path();
        // When HOME still names this folder, the open database is kept; otherwise it is closed
        // after the paths change.
        if (qgetenv("HOME") == home.toUtf8()) {
            return;
        }
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
        qputenv("XDG_DOCUMENTS_DIR", (home + QStringLiteral("/Documents")).toUtf8());
        DatabaseHelper::instance().close();
    }

    // Declared first, so it outlives m_state at destruction.
    QTemporaryDir m_home;
    std::unique_ptr<AppState> m_state;
};

qsizetype readAllItems()
{
    return DatabaseHelper::instance().tasks().getAllZimmetKayitlari().size();
}

qsizetype readPerWorker()
{
    qsizetype count = 0;
    for (qint64 id = 1; id <= kZimmetWorkers; ++id) {
        count += DatabaseHelper::instance().tasks().getZimmetKayitlari(id).size();
    }
    return count;
}

// Averages the wall time over the rounds, which must be more than zero because the sum is divided
// by them.
template <class Read>
double meanMs(Read read, int rounds)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
        benchmark::DoNotOptimize(read());
    }
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    return spent.count() / rounds;
}

void BM_ZimmetItemsRead(benchmark::State& state)
{
    ZimmetFirmFile::use();
    for (auto _ : state) {
        benchmark::DoNotOptimize(readAllItems());
    }
}
BENCHMARK(BM_ZimmetItemsRead)->Unit(benchmark::kMillisecond);

void BM_ZimmetListOpen(benchmark::State& state)
{
    ZimmetFirmFile& file = ZimmetFirmFile::use();
    // Done before the timed loop, so neither read counts in the benchmark's own time. The read per
    // worker makes 5,000 queries and is therefore run once, not five times.
    const double readMs = meanMs(readAllItems, 5);
    const double perWorkerMs = meanMs(readPerWorker, 1);
    double openMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ZimmetListScreen screen(file.state());
        screen.resize(1280, 720);
        screen.show();
        while (screen.isLoading()) {
            QApplication::processEvents();
        }
        QPixmap picture(screen.size());
        screen.render(&picture);
        benchmark::DoNotOptimize(picture.cacheKey());
        benchmark::DoNotOptimize(screen.proxy()->rowCount());
        // Summed by hand because the ratio below needs it. It stops before the picture and the
        // screen are destroyed, which the benchmark's own time does include.
        openMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    }
    state.counters["read_ms"] = readMs;
    state.counters["per_worker_ms"] = perWorkerMs;
    // The mean opening divided by the mean read: 10 openings taking 900 ms in all, with a read of
    // 30 ms, give 3.
    state.counters["vs_read"] = openMs / double(state.iterations()) / readMs;
}
BENCHMARK(BM_ZimmetListOpen)->Unit(benchmark::kMillisecond);

}  // namespace
