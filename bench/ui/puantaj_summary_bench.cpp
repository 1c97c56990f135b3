/*
 * Times the opening of a month summary screen and, beside it, the bare reads of the same month.
 * AttendanceFile fills a database in a temporary home on first use, then installs the repository
 * and loads the AppState that the screen is given. Both benchmarks ask for the instance before
 * their loops, so the filling is not timed.
 */
#include <QTemporaryDir>

#include <QCoroTask>

#include <benchmark/benchmark.h>

#include "data/local_data_repository.h"
#include "db/database_helper.h"
#include "db/sql_transaction.h"
#include "models/advance.h"
#include "models/attendance_entry.h"
#include "providers/app_state.h"
#include "screens/puantaj/puantaj_summary_screen.h"

// The month summary of 5,000 workers with every day of the month marked and an advance each:
// opening it (both reads, the pay of every worker, the cards laid out) beside the raw read of
// the month's attendance and advances. The open should cost at most twice the read.
namespace {

constexpr int kWorkers = 5000;
constexpr int kYear = 2026;
constexpr int kMonth = 3;

class AttendanceFile {
public:
    static AttendanceFile& instance()
    {
        static AttendanceFile file;
        return file;
    }
    AppState& state() { return *m_state; }

private:
    AttendanceFile()
    {
        // The home variables are set before the database is used, and close() drops one already
        // open, so that the rows land in the temporary home.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + QStringLiteral("/.config")).toUtf8());
        qputenv("XDG_DOCUMENTS_DIR", (m_home.path() + QStringLiteral("/Documents")).toUtf8());
        DatabaseHelper& db = DatabaseHelper::instance();
        db.close();
        {
            // One transaction covers all 165,000 rows (5,000 workers with 33 each); committing
            // each row separately would make the setup far slower.
            SqlTransaction transaction(db.database());
            for (int i = 0; i < kWorkers; ++i) {
                Employee worker(QStringLiteral("Çalışan %1").arg(i), QStringLiteral("calisan"));
                worker.dailyWage = 800 + i % 400;
                const qint64 id = *db.persons().insertEmployee(worker).id;
                for (int day = 1; day <= 31; ++day) {
                    // The status cycles with the day. The last value is 1.5 on the ten days
                    // divisible by 3 and 0 on the other 21.
                    db.persons().setAttendance(AttendanceEntry(
                        id, AttendanceEntry::ymdOf(kYear, kMonth, day),
                        AttendanceStatus(day % AttendanceStatuses::kCount), day % 3 ? 0 : 1.5));
                }
                db.persons().insertAdvance(
                    Advance(id, AttendanceEntry::ymdOf(kYear, kMonth, 10), 250));
            }
            transaction.commit();
        }
        DataRepository::setInstance(std::make_shared<LocalDataRepository>(db));
        m_state = std::make_unique<AppState>();
        QCoro::waitFor(m_state->load());
    }
    // Declared before m_state, so the folder is removed only after the state is destroyed.
    QTemporaryDir m_home;
    std::unique_ptr<AppState> m_state;
};

void BM_PuantajMonthRawRead(benchmark::State& state)
{
    AttendanceFile::instance();
    for (auto _ : state) {
        const auto entries = DatabaseHelper::instance().persons().getAttendanceMonth(kYear, kMonth);
        const auto advances = DatabaseHelper::instance().persons().getAdvancesMonth(kYear, kMonth);
        benchmark::DoNotOptimize(entries.size() + advances.size());
    }
}
BENCHMARK(BM_PuantajMonthRawRead)->Unit(benchmark::kMillisecond);

void BM_PuantajSummaryOpen(benchmark::State& state)
{
    AppState& appState = AttendanceFile::instance().state();
    for (auto _ : state) {
        PuantajSummaryScreen screen(appState, QDate(kYear, kMonth, 1));
        screen.resize(480, 800);
        // The load finishes through the event loop, so the loop has to be turned here or loading()
        // would not change.
        while (screen.loading()) {
            QCoreApplication::processEvents();
        }
        QPixmap picture(screen.size());
        // The screen is never shown; rendering it into a pixmap is what makes it lay out and
        // paint.
        screen.render(&picture);
        benchmark::DoNotOptimize(screen.summaries().size());
    }
}
BENCHMARK(BM_PuantajSummaryOpen)->Unit(benchmark::kMillisecond);

}  // namespace
