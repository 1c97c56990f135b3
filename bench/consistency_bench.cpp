/*
 * Times ConsistencyCheckService::runAll() against plain statement reads over one shared set of
 * rows. The rows are built once, on the first call of ConsistencyFirm::instance(), in a temporary
 * home folder; a later call just makes sure that the DatabaseHelper singleton has that folder's
 * database open. Both benchmarks call instance() ahead of their timed loop, so building and
 * reopening stay out of the figures. The tables refer to each other by computed ids, so the
 * counts, the insert order and the formulas must change together.
 */
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>
#include <QVariant>

#include <memory>

#include "db/database_helper.h"
#include "db/sql_statement.h"
#include "db/sql_transaction.h"
#include "engine/consistency_check_service.h"
#include "raw_step_loop.h"

// The consistency check's whole scan over a firm of its own: 100,000 cash entries, 50,000
// current-account movements (half of them the other leg of an entry, a few disagreeing or
// orphaned) and 5,000 purchase invoices each pointing at its debt, beside raw sqlite3 loops
// over the same statements. Target: the scan within 400 ms; the ratio to the raw reads shows
// what the maps and the checks add.
namespace {

// Linked movements point at the odd entry ids 1 to 49,999, so there must be about as many entries
// as movements, or more links than intended lead nowhere.
constexpr int kCheckEntries = 100000;
constexpr int kCheckMovements = 50000;
// Invoice i points at movement 25,001 + i, in the unlinked half, which has room for 25,000
// invoices at most.
constexpr int kCheckInvoices = 5000;
constexpr int kCheckPersons = 2000;
constexpr qint64 kCheckStart = 1672531200000;  // 2023-01-01

class ConsistencyFirm {
public:
    static ConsistencyFirm& instance()
    {
        static ConsistencyFirm firm;
        firm.pointHere();
        return firm;
    }

private:
    ConsistencyFirm() : m_home(std::make_unique<QTemporaryDir>())
    {
        // Must come before build(), which writes into whatever database the singleton has open.
        pointHere();
        build();
    }

    // Other benchmarks point the owner at their own file in between.
    void pointHere()
    {
        const QByteArray home = m_home->path().toUtf8();
        // The right HOME is not enough: the database may have been closed since, and then it has
        // to be opened again.
        if (qgetenv("HOME") == home && DatabaseHelper::instance().isOpen()) {
            return;
        }
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", home + "/.config");
        qputenv("XDG_DOCUMENTS_DIR", home + "/Documents");
        // Closed after the variables are set and before database() is called, so that the file
        // opened next is the one under this home.
        DatabaseHelper::instance().close();
        DatabaseHelper::instance().database();
    }

    template <class Fill>
    static void rows(SqliteDatabase& db, const char* sql, int count, Fill fill)
    {
        // One transaction spares SQLite a sync to disk per row, which would dominate the setup.
        SqlTransaction transaction(db);
        SqlStatement insert = db.prepare(QString::fromUtf8(sql));
        for (int i = 0; i < count; ++i) {
            insert.bindAll(fill(i));
            insert.step();
            // SQLite refuses new values on a statement that has been stepped but not reset.
            insert.reset();
        }
        transaction.commit();
    }

    static void build()
    {
        SqliteDatabase& db = DatabaseHelper::instance().database();
        rows(db, "INSERT INTO employees (fullName, role, createdAt) VALUES (?, ?, ?)",
             kCheckPersons, [](int i) -> QVariantList {
                 return {QStringLiteral("Kişi %1").arg(i), QStringLiteral("musteri"), kCheckStart};
             });
        rows(db, "INSERT INTO cash_books (name, createdAt) VALUES (?, ?)", 10,
             [](int i) -> QVariantList {
                 return {QStringLiteral("Kasa %1").arg(i), kCheckStart};
             });
        rows(db,
             "INSERT INTO cash_entries (bookId, ts, amount, isIncome, note) VALUES (?, ?, ?, ?, ?)",
             kCheckEntries, [](int i) -> QVariantList {
                 // With ids counted from 1, entry id e has the amount 100 + (e - 1) % 997; the
                 // movements below recompute it from the id alone. Entries lie one minute apart.
                 return {1 + i % 10, kCheckStart + qint64(i) * 60000, 100.0 + i % 997, i % 2,
                         QStringLiteral("Hareket %1").arg(i)};
             });
        // Movements 0 … 24,999 are entries' other legs; every 500th disagrees, every 700th points
        // at an entry that is gone.
        rows(db,
             "INSERT INTO cari_hareketleri (employeeId, ts, tur, amount, note, cashEntryId, "
             "createdAt) VALUES (?, ?, ?, ?, ?, ?, ?)",
             kCheckMovements, [](int i) -> QVariantList {
                 const bool linked = i < kCheckMovements / 2;
                 // Movement 1 points at entry 3 and carries 102, as that entry does. Movement 500
                 // points at entry 1,001, worth 103, but carries 108. Movement 700 points at id
                 // 100,701, past the last entry.
                 const qint64 entry =
                     linked ? (i % 700 == 0 ? kCheckEntries + 1 + i : 1 + i * 2) : 0;
                 const double amount =
                     linked ? 100.0 + (entry - 1) % 997 + (i % 500 == 0 ? 5 : 0) : 250.0;
                 return {1 + i % kCheckPersons,
                         kCheckStart + qint64(i) * 60000,
                         i % 2,
                         amount,
                         QString(),
                         linked ? QVariant(entry) : QVariant(),
                         kCheckStart};
             });
        rows(db,
             "INSERT INTO alis_faturalari (employeeId, faturaNo, amount, date, cariHareketId, "
             "createdAt) VALUES (?, ?, ?, ?, ?, ?)",
             kCheckInvoices, [](int i) -> QVariantList {
                 // Unlinked movements are worth 250, so every 400th invoice, at 260, differs from
                 // its debt: 13 of the 5,000.
                 return {1 + i % kCheckPersons,        QStringLiteral("AF-%1").arg(i),
                         i % 400 == 0 ? 260.0 : 250.0, kCheckStart + qint64(i) * 3600000,
                         kCheckMovements / 2 + 1 + i,  kCheckStart};
             });
    }

    // Owns the folder for the whole run; its files are deleted with it.
    std::unique_ptr<QTemporaryDir> m_home;
};

void BM_ConsistencyRunAll(benchmark::State& state)
{
    ConsistencyFirm::instance();
    qsizetype issues = 0;
    for (auto _ : state) {
        issues = ConsistencyCheckService::runAll().size();
        benchmark::DoNotOptimize(issues);
    }
    state.counters["issues"] = double(issues);
}

void BM_ConsistencyRawReads(benchmark::State& state)
{
    ConsistencyFirm::instance();
    // Fetched after instance(), which may have closed one connection and opened another.
    sqlite3* h = DatabaseHelper::instance().database().handle();
    for (auto _ : state) {
        qint64 rows = 0;
        rows += rawStepLoop(h, "SELECT id, fullName FROM employees");
        rows += rawStepLoop(h, "SELECT id, amount, ts FROM cash_entries");
        rows += rawStepLoop(h, "SELECT id, employeeId, amount, cashEntryId FROM cari_hareketleri");
        rows += rawStepLoop(h,
                            "SELECT faturaNo, amount, cariHareketId FROM alis_faturalari WHERE "
                            "cariHareketId IS NOT NULL ORDER BY date DESC");
        benchmark::DoNotOptimize(rows);
    }
}

}  // namespace

BENCHMARK(BM_ConsistencyRunAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConsistencyRawReads)->Unit(benchmark::kMillisecond);
