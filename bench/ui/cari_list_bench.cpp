/*
 * Times the reading and the opening of two screens against one database, filled once in a
 * temporary folder. Each benchmark calls use() before its timed loop, so the first one pays for
 * the filling outside the measurement and the later ones reuse the file. The read benchmarks go
 * straight to the query; the open ones build a screen on the shared AppState, pump events until it
 * has loaded and paint it into a pixmap.
 */
#include <QApplication>
#include <QPixmap>
#include <QTemporaryDir>

#include <QCoroTask>

#include <benchmark/benchmark.h>

#include <memory>

#include "data/local_data_repository.h"
#include "db/database_helper.h"
#include "db/sql_transaction.h"
#include "db/sqlite_database.h"
#include "models/employee.h"
#include "providers/app_state.h"
#include "screens/cari/cari_list_model.h"
#include "screens/cari/cari_list_screen.h"
#include "screens/cari/cari_yaslandirma_screen.h"
#include "services/cari_aging_service.h"

// The current-account list and the aging report on a firm of 5,000 customers and suppliers
// with 100,000 movements, half of the debts overdue. Each screen's opening (its read, the
// rows and the first paint) should stay within 200 ms; its read alone is measured beside it.
namespace {

constexpr int kCariPersons = 5000;
constexpr int kCariMovements = 100000;
constexpr qint64 kCariDayMs = 86'400'000;

class CariFirmFile {
public:
    // The file, made once, as the database the helper has open, with the persons loaded.
    static CariFirmFile& use()
    {
        static CariFirmFile file;
        // On the first call the constructor has already pointed the process here and this returns
        // at once; later it switches back if HOME was changed in between.
        file.point();
        return file;
    }
    AppState& state() { return *m_state; }

private:
    CariFirmFile()
    {
        point();
        SqliteDatabase& db = DatabaseHelper::instance().database();
        {
            // One transaction holds all 105,000 inserts, which spares SQLite a commit for each
            // row; the braces end it before the state is loaded.
            SqlTransaction transaction(db);
            for (int i = 0; i < kCariPersons; ++i) {
                Employee person(
                    QStringLiteral("Firma %1 Ticaret").arg(i),
                    i % 2 == 0 ? QStringLiteral("musteri") : QStringLiteral("tedarikci"));
                db.insert(QStringLiteral("employees"), person.toMap());
            }
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            SqlStatement insert = db.prepare(QStringLiteral(
                "INSERT INTO cari_hareketleri (employeeId, ts, tur, amount, note, dueDate, "
                "createdAt) VALUES (?, ?, ?, ?, ?, ?, ?)"));
            for (int i = 0; i < kCariMovements; ++i) {
                const bool debt = i % 3 != 0;
                const qint64 ts = now - qint64(i % 400) * kCariDayMs;
                // Debts fall due from 150 days ago to 50 days ahead.
                const QVariant due =
                    debt ? QVariant(now + qint64(50 - i % 200) * kCariDayMs) : QVariant();
                // 7919 shares no factor with 5,000, so the movements go round the ids 1 to 5,000,
                // 20 for each. For i = 1 that is id 2920, a debt of 11.25 dated a day ago and due
                // in 49 days. The product fits an int up to i = 271,181.
                insert.bindAll({1 + (i * 7919) % kCariPersons, ts, debt ? 0 : 1,
                                10 + (i % 997) * 1.25, QStringLiteral("Hareket %1").arg(i), due,
                                ts});
                insert.step();
                insert.reset();
            }
            transaction.commit();
        }
        DataRepository::setInstance(
            std::make_shared<LocalDataRepository>(DatabaseHelper::instance()));
        m_state = std::make_unique<AppState>();
        QCoro::waitFor(m_state->load());
    }

    void point()
    {
        const QString home = m_home.path();
        // HOME marks which file is in use: a match leaves the open connection alone, while a
        // change closes it so that the next database() opens under the new home.
        if (qgetenv("HOME") == home.toUtf8()) {
            return;
        }
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
        qputenv("XDG_DOCUMENTS_DIR", (home + QStringLiteral("/Documents")).toUtf8());
        DatabaseHelper::instance().close();
    }

    // Declared before m_state and so destroyed after it: the folder outlives the state loaded from
    // it.
    QTemporaryDir m_home;
    std::unique_ptr<AppState> m_state;
};

template <class Screen>
void openAndPaint(Screen& screen)
{
    screen.resize(1000, 800);
    screen.show();
    while (screen.isLoading()) {
        QApplication::processEvents();
    }
    QPixmap picture(screen.size());
    screen.render(&picture);
    benchmark::DoNotOptimize(picture.cacheKey());
}

void BM_CariListBalancesRead(benchmark::State& state)
{
    CariFirmFile::use();
    for (auto _ : state) {
        benchmark::DoNotOptimize(DatabaseHelper::instance().cari().cariBalances().size());
    }
}
BENCHMARK(BM_CariListBalancesRead)->Unit(benchmark::kMillisecond);

void BM_CariListOpen(benchmark::State& state)
{
    CariFirmFile& file = CariFirmFile::use();
    for (auto _ : state) {
        // Built and destroyed inside the loop, so the screen's destruction counts in the time too.
        CariListScreen screen(file.state());
        openAndPaint(screen);
        benchmark::DoNotOptimize(screen.proxy()->rowCount());
    }
}
BENCHMARK(BM_CariListOpen)->Unit(benchmark::kMillisecond);

void BM_CariAgingRead(benchmark::State& state)
{
    CariFirmFile::use();
    for (auto _ : state) {
        benchmark::DoNotOptimize(CariAgingService::loadAll().size());
    }
}
BENCHMARK(BM_CariAgingRead)->Unit(benchmark::kMillisecond);

void BM_CariAgingOpen(benchmark::State& state)
{
    CariFirmFile& file = CariFirmFile::use();
    for (auto _ : state) {
        CariYaslandirmaScreen screen(file.state());
        openAndPaint(screen);
    }
}
BENCHMARK(BM_CariAgingOpen)->Unit(benchmark::kMillisecond);

}  // namespace
