#include <QListView>
#include <QPixmap>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "db/database_helper.h"
#include "db/sql_transaction.h"
#include "db/sqlite_database.h"
#include "models/cash_entry.h"
#include "screens/cash/ledger_delegate.h"
#include "screens/cash/ledger_model.h"

// Opening the ledger of a book of 100,000 entries (read, balances, days, first paint) beside
// the raw read of the same entries; the open should cost at most twice the read. A search
// keystroke walks the entries again and should stay within 50 ms.
namespace {

constexpr int kRows = 100000;
constexpr qint64 kBook = 1;

class LedgerFile {
public:
    static LedgerFile& instance()
    {
        static LedgerFile file;
        return file;
    }

private:
    LedgerFile()
    {
        // The owner opens the file under the documents folder; point that at a temporary home.
        qputenv("HOME", m_home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (m_home.path() + QStringLiteral("/.config")).toUtf8());
        qputenv("XDG_DOCUMENTS_DIR", (m_home.path() + QStringLiteral("/Documents")).toUtf8());
        DatabaseHelper::instance().close();
        SqliteDatabase& database = DatabaseHelper::instance().database();
        const QStringList notes = {QStringLiteral("İstanbul şube ödemesi"),
                                   QStringLiteral("Hakediş"), QStringLiteral("Çay ocağı"),
                                   QStringLiteral("Nalbur")};
        SqlTransaction transaction(database);
        for (int i = 0; i < kRows; ++i) {
            CashEntry e(kBook, 10 + (i % 997) * 0.25, i % 3 != 0, notes[i % notes.size()]);
            // About 30 entries a day over nine years.
            e.ts = 1420070400000 + qint64(i) * 2880000;
            e.category = i % 5 == 0 ? QStringLiteral("Yakıt") : QString();
            database.insert(QStringLiteral("cash_entries"), e.toMap());
        }
        transaction.commit();
    }
    QTemporaryDir m_home;
};

void BM_LedgerRawRead(benchmark::State& state)
{
    LedgerFile::instance();
    for (auto _ : state) {
        const QList<CashEntry> entries = DatabaseHelper::instance().cash().getCashEntries(kBook);
        benchmark::DoNotOptimize(entries.size());
    }
}
BENCHMARK(BM_LedgerRawRead)->Unit(benchmark::kMillisecond);

void BM_LedgerOpen(benchmark::State& state)
{
    LedgerFile::instance();
    for (auto _ : state) {
        LedgerModel model;
        model.setEntries(DatabaseHelper::instance().cash().getCashEntries(kBook));
        QListView view;
        view.setUniformItemSizes(true);
        view.setItemDelegate(new LedgerDelegate(&view));
        view.setModel(&model);
        view.resize(480, 800);
        QPixmap picture(view.size());
        view.render(&picture);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_LedgerOpen)->Unit(benchmark::kMillisecond);

void BM_LedgerSearchKeystroke(benchmark::State& state)
{
    LedgerFile::instance();
    LedgerModel model;
    model.setEntries(DatabaseHelper::instance().cash().getCashEntries(kBook));
    const QStringList typed = {QStringLiteral("h"), QStringLiteral("ha"), QStringLiteral("hak")};
    int next = 0;
    for (auto _ : state) {
        model.setSearch(typed[next++ % typed.size()]);
        benchmark::DoNotOptimize(model.rowCount());
    }
}
BENCHMARK(BM_LedgerSearchKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace
