/*
 * Times reading, building and painting the agenda over a database seeded with made-up records. The
 * three benchmarks share one AgendaFirm, which on first use fills the database in a single
 * transaction, installs a local repository over it and loads an AppState. Each benchmark asks for
 * the firm before its timed loop, so the seeding is not counted. The first loop repeats only the
 * queries, the second reuses query results fetched once and repeats building the board and
 * painting it, and the third creates, loads and paints a whole screen each time.
 */
#include <QCoreApplication>
#include <QPixmap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <limits>
#include <memory>

#include <QCoroTask>

#include "data/local_data_repository.h"
#include "db/database_helper.h"
#include "db/sql_transaction.h"
#include "db/sqlite_database.h"
#include "engine/agenda_board.h"
#include "models/document_record.h"
#include "models/employee.h"
#include "models/servis_talebi.h"
#include "models/task_item.h"
#include "operations/agenda_operations.h"
#include "providers/app_state.h"
#include "screens/agenda/agenda_list_model.h"
#include "screens/agenda/agenda_list_view.h"
#include "screens/agenda/agenda_screen.h"
#include "screens/agenda/agenda_tile_delegate.h"
#include "utils/clock.h"
#include "utils/memory_preference_store.h"
#include "utils/preference_store.h"

// The agenda of a firm with 50,000 documents with expiry dates (each with a page of text),
// 5,000 tasks and 20,000 service requests among 1,000 persons:
// - BM_AgendaRawRead: the three reads alone (tasks, the documents without their text, the
//   requests), the floor any open pays;
// - BM_AgendaEntriesAndFirstScreen: the entries built from what was read, grouped and the
//   list's first screen painted; it should stay under 300 ms;
// - BM_AgendaOpen: the whole open of the screen (the reads, the entries, the first screen),
//   which should cost at most 300 ms more than the raw read.
namespace {

constexpr int kPersons = 1000;
constexpr int kDocuments = 50000;
constexpr int kTasks = 5000;
constexpr int kRequests = 20000;
constexpr qint64 kDay = 86400000;
const QSize kScreen(1000, 720);

class AgendaFirm {
public:
    static AgendaFirm& instance()
    {
        static AgendaFirm firm;
        return firm;
    }
    AppState& state() { return *m_state; }

private:
    AgendaFirm()
    {
        // m_home already exists here, since members are built before the constructor body runs.
        // The variables are set before this constructor touches the database, so whatever is
        // resolved from them afterwards lands in the temporary directory.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + QStringLiteral("/.config")).toUtf8());
        qputenv("XDG_DOCUMENTS_DIR", (m_home.path() + QStringLiteral("/Documents")).toUtf8());
        PreferenceStore::setInstance(std::make_unique<MemoryPreferenceStore>());
        DatabaseHelper::instance().close();
        SqliteDatabase& database = DatabaseHelper::instance().database();
        const qint64 now = Clock::nowMs();
        // The sentence has 26 characters, so 80 repeats give each document 2,080 characters of
        // page text.
        const QString page = QStringLiteral("Sağlık raporu sayfa metni ").repeated(80);
        quint32 seed = 4242;
        // A linear congruential generator with a fixed seed, so runs draw the same numbers. The
        // shift drops the low 8 bits, which repeat quickly when the modulus is a power of two, and
        // leaves 24-bit values. An added or removed call changes the records seeded after it.
        auto next = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return seed >> 8;
        };
        {
            // One transaction holds all 76,000 inserts, because SQLite would otherwise commit each
            // by itself. The surrounding block ends it before the repository and the AppState are
            // set up.
            SqlTransaction transaction(database);
            for (int i = 0; i < kPersons; ++i) {
                // Indexes are padded to four digits, so 7 becomes "Kişi 0007". Each fifth person
                // gets "musteri", starting with index 0; with ids counted from 1 these are 1, 6,
                // 11 up to 996, which the service requests below rely on.
                Employee person(QStringLiteral("Kişi %1").arg(i, 4, 10, QLatin1Char('0')),
                                i % 5 == 0 ? QStringLiteral("musteri") : QStringLiteral("calisan"));
                database.insert(QStringLiteral("employees"), person.toMap());
            }
            for (int i = 0; i < kDocuments; ++i) {
                // The due date falls between 400 days ago (remainder 0) and 1,599 days ahead
                // (remainder 1999). The cast to qint64 comes before the subtraction, which would
                // wrap around in unsigned arithmetic. The last argument gives an id from 1 to
                // 1000.
                DocumentRecord document(
                    QStringLiteral("Belge %1").arg(i), QStringLiteral("/yok/%1.pdf").arg(i),
                    QStringLiteral("Sağlık Raporu"), QStringLiteral("%1.pdf").arg(i), page, 1,
                    std::nullopt, now + (qint64(next() % 2000) - 400) * kDay,
                    1 + qint64(next() % kPersons));
                document.createdAt = now - i;
                database.insert(QStringLiteral("documents"), document.toMap());
            }
            for (int i = 0; i < kTasks; ++i) {
                TaskItem task(QStringLiteral("Görev %1").arg(i),
                              now + (qint64(next() % 120) - 30) * kDay);
                task.done = i % 4 == 0;
                // A quarter of the tasks, 1,250, are done, each at a minute within the last 999.
                // The others keep the doneAt they were constructed with.
                if (task.done) {
                    task.doneAt = now - qint64(next() % 1000) * 60000;
                }
                if (i % 3 == 0) {
                    task.assignedTo = 2 + qint64(next() % 40);
                }
                database.insert(QStringLiteral("tasks"), task.toMap());
            }
            for (int i = 0; i < kRequests; ++i) {
                // The remainder runs from 0 to 199, so the ids are 1, 6, up to 996: exactly the
                // persons seeded as "musteri". Changing the step of five in the persons' loop
                // means changing it here too.
                ServisTalebi talep(1 + 5 * qint64(next() % (kPersons / 5)));
                talep.durum = ServisDurumu(next() % kServisDurumuCount);
                talep.cihazAciklama = QStringLiteral("Kombi %1").arg(i);
                // Seven of every ten requests, 14,000 in all, get a planned time from 10 days ago
                // to 49 days ahead and a technician id from 2 to 41.
                if (i % 10 < 7) {
                    talep.planlanmaTs = now + (qint64(next() % 60) - 10) * kDay;
                    talep.teknisyenId = 2 + qint64(next() % 40);
                }
                database.insert(QStringLiteral("servis_talepleri"), talep.toMap());
            }
            transaction.commit();
        }
        // The repository is in place before the AppState is made and loaded. waitFor() keeps the
        // event loop running until the load ends, so state() hands out a loaded object.
        DataRepository::setInstance(
            std::make_shared<LocalDataRepository>(DatabaseHelper::instance()));
        m_state = std::make_unique<AppState>();
        QCoro::waitFor(m_state->load());
    }
    // Declared before m_state and so destroyed after it: the directory is removed once the
    // AppState is gone.
    QTemporaryDir m_home;
    std::unique_ptr<AppState> m_state;
};

void BM_AgendaRawRead(benchmark::State& state)
{
    AgendaFirm::instance();
    DatabaseHelper& db = DatabaseHelper::instance();
    for (auto _ : state) {
        const auto tasks = db.tasks().getTasks();
        // The limit is the largest qint64, so no due date can lie beyond it.
        const auto documents = db.documents().dueDocuments(std::numeric_limits<qint64>::max());
        const auto requests = db.service().getServisTalepleri();
        benchmark::DoNotOptimize(tasks.size() + documents.size() + requests.size());
    }
}
BENCHMARK(BM_AgendaRawRead)->Unit(benchmark::kMillisecond);

void BM_AgendaEntriesAndFirstScreen(benchmark::State& state)
{
    AppState& app = AgendaFirm::instance().state();
    DatabaseHelper& db = DatabaseHelper::instance();
    const auto tasks = db.tasks().getTasks();
    const auto documents = db.documents().dueDocuments(std::numeric_limits<qint64>::max());
    const auto requests = db.service().getServisTalepleri();
    AgendaListModel model(app);
    AgendaListView view;
    // A view does not take ownership of its delegate, so the delegate gets the view as its parent.
    // The model is declared before the view and therefore outlives it.
    view.setItemDelegate(new AgendaTileDelegate(&view));
    view.setModel(&model);
    view.resize(kScreen);
    QPixmap picture(kScreen);
    for (auto _ : state) {
        // Only the board is new in each iteration. The model, view and pixmap are kept, so their
        // creation is not in the figure.
        model.setBoard(AgendaBoard(tasks, documents, requests));
        view.render(&picture);
        benchmark::DoNotOptimize(model.rowCount());
    }
    state.counters["rows"] = model.rowCount();
}
BENCHMARK(BM_AgendaEntriesAndFirstScreen)->Unit(benchmark::kMillisecond);

void BM_AgendaOpen(benchmark::State& state)
{
    AppState& app = AgendaFirm::instance().state();
    for (auto _ : state) {
        AgendaScreen screen(app);
        screen.resize(kScreen);
        screen.show();
        // The load finishes through the event loop, so the wait has to process events.
        // Construction, painting and destruction of the screen all fall within the timed
        // iteration.
        while (screen.isLoading()) {
            QCoreApplication::processEvents();
        }
        QPixmap picture(screen.size());
        screen.render(&picture);
        benchmark::DoNotOptimize(screen.model()->rowCount());
    }
}
BENCHMARK(BM_AgendaOpen)->Unit(benchmark::kMillisecond);

}  // namespace
