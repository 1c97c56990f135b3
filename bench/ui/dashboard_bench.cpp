/*
 * Times a document read and a whole screen opening on a database that is filled once, by the first
 * instance() call, which each benchmark makes before its timed loop. The constructor does the
 * setup in a fixed order: environment, preference and category stores, reopened database, rows,
 * repository, loaded state. Both benchmarks then share that AppState; one waits for allDocuments()
 * in each pass, the other builds a new screen and paints it into a pixmap.
 */
#include <QCoreApplication>
#include <QPixmap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

#include <QCoroTask>

#include "data/local_data_repository.h"
#include "db/database_helper.h"
#include "db/sql_transaction.h"
#include "db/sqlite_database.h"
#include "engine/category_store.h"
#include "models/document_record.h"
#include "models/employee.h"
#include "providers/app_state.h"
#include "screens/dashboard/dashboard_screen.h"
#include "utils/clock.h"
#include "utils/memory_preference_store.h"
#include "utils/preference_store.h"

// The dashboard of a firm of 5,000 persons and 50,000 documents: the read of the documents
// alone, and the whole open (the same read, then the body's first screen drawn). The open may
// cost at most 300 ms more than the read; person and document cards beyond the first screen
// are built while scrolling.
namespace {

constexpr int kPersons = 5000;
constexpr int kDocuments = 50000;
constexpr qint64 kDay = 86400000;

class DashboardFile {
public:
    static DashboardFile& instance()
    {
        static DashboardFile file;
        return file;
    }
    AppState& state() { return *m_state; }

private:
    DashboardFile()
    {
        // The owner opens the file under the documents folder; point that at a temporary home.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + QStringLiteral("/.config")).toUtf8());
        qputenv("XDG_DOCUMENTS_DIR", (m_home.path() + QStringLiteral("/Documents")).toUtf8());
        PreferenceStore::setInstance(std::make_unique<MemoryPreferenceStore>());
        // The store is handed over as a bare pointer to a member, which stays valid because the
        // object is a static that lives until the program ends.
        CategoryStore::setStore(&m_catalogue);
        QStringList tracked;
        for (DocCategory category : CategoryStore::categories()) {
            // Picks the first three categories that have a validity. The loop works on a copy, so
            // the flag takes effect only through addOrUpdate(). At least one must qualify, because
            // the documents below take i % tracked.size().
            if (category.validityMonths && tracked.size() < 3) {
                category.tracked = true;
                CategoryStore::addOrUpdate(category);
                tracked.append(category.name);
            }
        }
        // Closed after the environment is changed, so that database() opens the file under the
        // temporary home and not one already open.
        DatabaseHelper::instance().close();
        SqliteDatabase& database = DatabaseHelper::instance().database();
        const qint64 now = Clock::nowMs();
        {
            SqlTransaction transaction(database);
            for (int i = 0; i < kPersons; ++i) {
                // Padding to four digits makes the names sort as text in number order, 0007 before
                // 0010.
                Employee person(QStringLiteral("Kişi %1").arg(i, 4, 10, QLatin1Char('0')),
                                QStringLiteral("calisan"));
                database.insert(QStringLiteral("employees"), person.toMap());
            }
            for (int i = 0; i < kDocuments; ++i) {
                // The dates run from 20 days ago (i = 0) through today (i = 20) to 379 days ahead
                // (i = 399), then repeat. The last argument goes round 1 to 5,000, ten documents
                // for each.
                DocumentRecord document(
                    QStringLiteral("Belge %1").arg(i), QStringLiteral("/yok/%1.pdf").arg(i),
                    tracked[i % tracked.size()], QStringLiteral("%1.pdf").arg(i),
                    QStringLiteral("sayfa metni"), 1, std::nullopt, now + (i % 400 - 20) * kDay,
                    1 + i % kPersons);
                document.createdAt = now - i;
                database.insert(QStringLiteral("documents"), document.toMap());
            }
            transaction.commit();
        }
        DataRepository::setInstance(
            std::make_shared<LocalDataRepository>(DatabaseHelper::instance()));
        m_state = std::make_unique<AppState>();
        QCoro::waitFor(m_state->load());
    }
    QTemporaryDir m_home;
    MemoryPreferenceStore m_catalogue;
    std::unique_ptr<AppState> m_state;
};

void BM_DashboardDocumentsRead(benchmark::State& state)
{
    AppState& app = DashboardFile::instance().state();
    for (auto _ : state) {
        benchmark::DoNotOptimize(QCoro::waitFor(app.allDocuments()).size());
    }
}
BENCHMARK(BM_DashboardDocumentsRead)->Unit(benchmark::kMillisecond);

void BM_DashboardOpen(benchmark::State& state)
{
    AppState& app = DashboardFile::instance().state();
    for (auto _ : state) {
        DashboardScreen screen(app);
        screen.resize(700, 900);
        while (screen.isLoading()) {
            QCoreApplication::processEvents();
        }
        // The screen is never shown; render() draws it into the pixmap without a visible window.
        QPixmap picture(screen.size());
        screen.render(&picture);
        benchmark::DoNotOptimize(screen.pendingCards());
    }
}
BENCHMARK(BM_DashboardOpen)->Unit(benchmark::kMillisecond);

}  // namespace
