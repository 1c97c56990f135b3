/*
 * Measures database calls, the compliance and name-matching engines, and bulk inserts against one
 * shared generated database. A table of query cases is turned into helper/raw benchmark pairs
 * while static objects are initialised, and the measurements that need their own set-up are
 * written as separate functions and registered at the end. Each benchmark first calls
 * BigFirm::instance(), outside its timed loop, because the DatabaseHelper singleton may be
 * pointing at another file; only after that may a raw handle be taken from it. Both sides of a
 * pair therefore use the same connection. The insert benchmarks are the ones that change the data,
 * and they delete their rows after each pass so that the other measurements still see the same
 * firm.
 */
#include <QMap>
#include <QString>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <functional>
#include <limits>
#include <vector>

#include "big_firm.h"
#include "db/database_helper.h"
#include "engine/category_store.h"
#include "engine/compliance_engine.h"
#include "engine/name_matcher.h"
#include "engine/project_financials_service.h"
#include "models/attendance_entry.h"
#include "models/cari_hareket.h"
#include "models/cash_entry.h"
#include "models/employee.h"
#include "models/stok_hareket.h"
#include "raw_step_loop.h"
#include "utils/clock.h"

// The program's queries on a big firm, each through today's DatabaseHelper call beside a raw
// sqlite3_step loop over the same statement that reads the same values, in one run and on the
// same file. Targets: a query within 1.5 times its raw loop; lists under 50 ms, balances under
// 60 ms, compliance under 50 ms, the archive's first page under 20 ms, 6,000 inserted rows
// under 0.5 s, a 3 KB page ranked against 5,000 persons under 20 ms and 1 MB of text against
// 250 persons under 0.5 s.
namespace {

// The columns of a document summary, as the raw loops read them.
#define SUMMARY_COLUMNS                                                                      \
    "SELECT id, employeeId, title, filePath, docType, sourceFile, pageCount, documentDate, " \
    "expiryDate, groupId, version, createdAt FROM documents "

// Serves both as the page size asked of getDocumentsPage and as the value bound to LIMIT in the
// raw statement, so the two sides of the first-page case cannot drift apart.
constexpr int kArchivePage = 100;

// A grouped sum read raw into the same map the helper yields.
QMap<qint64, double> rawGroupedSum(const char* sql)
{
    // Borrows the helper's own connection instead of opening a second one, so both sides of a pair
    // share its settings and page cache. The handle stays the database object's property and is
    // not closed here.
    sqlite3* handle = DatabaseHelper::instance().database().handle();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr);
    QMap<qint64, double> sums;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        // Filling the map is part of the raw time on purpose, since the helper has to build one as
        // well. GROUP BY gives one row a key, so insert() does not overwrite an earlier sum; a
        // NULL key would be read as 0.
        sums.insert(sqlite3_column_int64(stmt, 0), sqlite3_column_double(stmt, 1));
    }
    sqlite3_finalize(stmt);
    return sums;
}

// One query in both its forms. The args are bound as 64-bit integers, so a text condition has to
// be spelled out in the statement, as 'Fatura' is. The last two members may be left out of an
// initialiser: args is then empty and the rows are stepped without building a map. A groupedSum
// case must have no parameters, because rawGroupedSum receives the statement alone.
struct QueryCase {
    const char* name;
    std::function<qint64()> helper;  // yields the row count, so nothing is optimised away
    const char* sql;                 // the helper's own statement
    QList<qint64> args;
    bool groupedSum = false;  // read raw as (key, sum) pairs into a map
};

// Works for lists and maps alike, as it needs nothing but size(). A container returned by value
// lives until the end of the calling lambda's return expression, so freeing it is counted in the
// helper's time too.
template <class List>
qint64 sizeOf(const List& list)
{
    return qint64(list.size());
}

// Looks the singleton up at each call. The lambdas of the case table use it when a benchmark runs,
// not when the table is built, so registering the cases does not touch the database.
DatabaseHelper& db()
{
    return DatabaseHelper::instance();
}

// Compliance of every person: the latest expiry of each person's types in one grouped
// statement, then the engine.
const char* const kComplianceSql =
    "SELECT employeeId, docType, MAX(expiryDate) FROM documents "
    "WHERE isDeleted = 0 AND employeeId IS NOT NULL GROUP BY employeeId, docType";

// The table is a function-local static, built on the first call and kept until the process ends.
// Registration hands out pointers to its elements, so the vector must not be changed or copied per
// call.
const std::vector<QueryCase>& queryCases()
{
    // The statement in each case repeats by hand what the helper runs. When a helper's query
    // changes, its text here has to change with it, or the pair compares two different amounts of
    // work. Columns matter as much as conditions: SELECT * also reads the page text, which
    // SUMMARY_COLUMNS leaves out.
    static const std::vector<QueryCase> cases = {
        {"StockBalances",
         [] { return sizeOf(db().stock().stokBakiyeleri()); },
         "SELECT malzemeId, SUM(CASE WHEN tur=0 THEN miktar ELSE -miktar END) as bal "
         "FROM stok_hareketleri GROUP BY malzemeId",
         {},
         true},
        {"CashBookBalances",
         [] { return sizeOf(db().cash().cashBookBalances()); },
         "SELECT bookId, SUM(CASE WHEN isIncome=1 THEN amount ELSE -amount END) as bal "
         "FROM cash_entries GROUP BY bookId",
         {},
         true},
        {"AccountBalances",
         [] { return sizeOf(db().cari().cariBalances()); },
         "SELECT employeeId, SUM(CASE WHEN tur=0 THEN amount ELSE -amount END) as bal "
         "FROM cari_hareketleri GROUP BY employeeId",
         {},
         true},
        {"AllDocuments", [] { return sizeOf(db().documents().getAllDocuments()); },
         "SELECT * FROM documents WHERE isDeleted = 0 ORDER BY createdAt DESC, id DESC"},
        {"PersonDocuments",
         [] { return sizeOf(db().documents().getDocumentsForEmployee(BigFirm::kSampleWorkerId)); },
         "SELECT * FROM documents WHERE employeeId = ? AND isDeleted = 0 "
         "ORDER BY createdAt DESC, id DESC",
         {BigFirm::kSampleWorkerId}},
        {"UnassignedDocuments", [] { return sizeOf(db().documents().getUnassigned()); },
         "SELECT * FROM documents WHERE employeeId IS NULL AND isDeleted = 0 "
         "ORDER BY createdAt DESC, id DESC"},
        {"Trash", [] { return sizeOf(db().documents().getTrash()); },
         "SELECT * FROM documents WHERE isDeleted = 1 ORDER BY deletedAt DESC, id DESC"},
        {"DocumentsOfType",
         [] { return sizeOf(db().documents().getDocumentsByType(QStringLiteral("Fatura"))); },
         "SELECT * FROM documents WHERE docType = 'Fatura' AND isDeleted = 0 "
         "ORDER BY createdAt DESC, id DESC"},
        {"AllDocumentsSummary", [] { return sizeOf(db().documents().getAllDocumentsSummary()); },
         SUMMARY_COLUMNS "WHERE isDeleted = 0 ORDER BY createdAt DESC, id DESC"},
        {"PersonDocumentsSummary",
         [] {
             return sizeOf(
                 db().documents().getDocumentsForEmployeeSummary(BigFirm::kSampleWorkerId));
         },
         SUMMARY_COLUMNS "WHERE employeeId = ? AND isDeleted = 0 ORDER BY createdAt DESC, id DESC",
         {BigFirm::kSampleWorkerId}},
        {"UnassignedDocumentsSummary",
         [] { return sizeOf(db().documents().getUnassignedSummary()); },
         SUMMARY_COLUMNS
         "WHERE employeeId IS NULL AND isDeleted = 0 ORDER BY createdAt DESC, id DESC"},
        {"TrashSummary", [] { return sizeOf(db().documents().getTrashSummary()); },
         SUMMARY_COLUMNS "WHERE isDeleted = 1 ORDER BY deletedAt DESC, id DESC"},
        {"DocumentsOfTypeSummary",
         [] {
             return sizeOf(db().documents().getDocumentsByTypeSummary(QStringLiteral("Fatura")));
         },
         SUMMARY_COLUMNS
         "WHERE docType = 'Fatura' AND isDeleted = 0 ORDER BY createdAt DESC, id DESC"},
        {"ArchiveFirstPage",
         [] { return sizeOf(db().documents().getDocumentsPage(kArchivePage)); },
         SUMMARY_COLUMNS "WHERE isDeleted = 0 ORDER BY createdAt DESC, id DESC LIMIT ?",
         {kArchivePage}},
        {"ComplianceFacts", [] { return sizeOf(db().documents().complianceFacts()); },
         kComplianceSql},
        {"TypeCounts", [] { return sizeOf(db().documents().typeCounts()); },
         "SELECT docType, COUNT(*) as c FROM documents WHERE isDeleted = 0 GROUP BY docType"},
        {"DocumentCounts", [] { return sizeOf(db().documents().documentCounts()); },
         "SELECT employeeId, COUNT(*) as c FROM documents WHERE isDeleted = 0 "
         "GROUP BY employeeId"},
        {"BookEntries",
         [] { return sizeOf(db().cash().getCashEntries(BigFirm::kSampleBookId)); },
         "SELECT * FROM cash_entries WHERE bookId = ? ORDER BY ts ASC, id ASC",
         {BigFirm::kSampleBookId}},
        {"PersonMovements",
         [] { return sizeOf(db().cari().getCariHareketler(BigFirm::kSampleCustomerId)); },
         "SELECT * FROM cari_hareketleri WHERE employeeId = ? ORDER BY ts ASC, id ASC",
         {BigFirm::kSampleCustomerId}},
        {"MaterialMovements",
         [] { return sizeOf(db().stock().getStokHareketleri(BigFirm::kSampleMaterialId)); },
         "SELECT * FROM stok_hareketleri WHERE malzemeId = ? ORDER BY ts DESC",
         {BigFirm::kSampleMaterialId}},
        {"ProjectCashEntries",
         [] { return sizeOf(db().cash().getCashEntriesByProject(3)); },
         "SELECT * FROM cash_entries WHERE projectId = ? ORDER BY ts ASC, id ASC",
         {3}},
        {"ProjectStockMovements",
         [] { return sizeOf(db().stock().getStokHareketleriByProject(3)); },
         "SELECT * FROM stok_hareketleri WHERE projectId = ? ORDER BY ts DESC",
         {3}},
        {"ProjectMovements",
         [] { return sizeOf(db().cari().getCariHareketlerByProject(3)); },
         "SELECT * FROM cari_hareketleri WHERE projectId = ? ORDER BY ts ASC, id ASC",
         {3}},
        {"MovementOfCashEntry",
         [] { return qint64(db().cari().getCariHareketByCashEntryId(77777).has_value()); },
         "SELECT * FROM cari_hareketleri WHERE cashEntryId = ? LIMIT 1",
         {77777}},
        {"Tasks", [] { return sizeOf(db().tasks().getTasks()); },
         "SELECT * FROM tasks ORDER BY due ASC"},
        {"Persons", [] { return sizeOf(db().persons().getEmployees()); },
         "SELECT * FROM employees ORDER BY fullName COLLATE TURKCE ASC"},
        {"ActivityLog", [] { return sizeOf(db().activity().getActivityLog()); },
         "SELECT * FROM activity_log ORDER BY ts DESC LIMIT 200"},
        {"AttendanceMonth",
         [] { return sizeOf(db().persons().getAttendanceMonth(2024, 3)); },
         "SELECT * FROM attendance WHERE ymd BETWEEN ? AND ?",
         {20240301, 20240331}},
    };
    return cases;
}

void runHelper(benchmark::State& state, const QueryCase* c)
{
    // The first call in the process builds the whole firm, so it has to stay outside the timed
    // loop.
    BigFirm::instance();
    qint64 rows = 0;
    for (auto _ : state) {
        rows = c->helper();
        benchmark::DoNotOptimize(rows);
    }
    // Reports the count of the last pass. It is a quick check that the case read what was
    // expected: ArchiveFirstPage, for instance, should show 100, and a 0 would mean that an empty
    // result was timed.
    state.counters["rows"] = double(rows);
}

void runRaw(benchmark::State& state, const QueryCase* c)
{
    BigFirm::instance();
    // Taken after instance(), which may have switched the helper to the firm's file; a handle
    // fetched earlier could belong to another database.
    sqlite3* handle = db().database().handle();
    for (auto _ : state) {
        // Grouped sums are compared with a loop that also fills a map, as the helper's result is
        // one; the other cases only step through their rows. In the grouped branch the statement
        // is prepared and finalised again on each pass, so that cost is within the raw time.
        if (c->groupedSum) {
            benchmark::DoNotOptimize(rawGroupedSum(c->sql).size());
        } else {
            benchmark::DoNotOptimize(rawStepLoop(handle, c->sql, c->args));
        }
    }
}

// Times the grouped query together with the engine's work on its result. The persons, the tracked
// type names and the current time are fetched once beforehand and are not part of the figure.
void BM_Compliance(benchmark::State& state)
{
    BigFirm::instance();
    // Has to come before trackedNames() is read below, because the list of names is taken once and
    // reused for all passes.
    BigFirm::trackEveryExpiringType();
    const QList<Employee> persons = db().persons().getEmployees();
    const QStringList tracked = CategoryStore::trackedNames();
    // One fixed moment for the whole run, so a document cannot pass its expiry between two passes
    // and change the work being measured.
    const qint64 nowMs = Clock::now().toMSecsSinceEpoch();
    qint64 rows = 0;
    for (auto _ : state) {
        const QList<ComplianceRow> result = ComplianceEngine::computeFromFacts(
            persons, db().documents().complianceFacts(), tracked, nowMs);
        rows = result.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

// Steps the grouped statement only. The gap between this figure and BM_Compliance holds the
// helper's building of the facts plus the engine's own work.
void BM_ComplianceRaw(benchmark::State& state)
{
    BigFirm::instance();
    sqlite3* handle = db().database().handle();
    for (auto _ : state) {
        benchmark::DoNotOptimize(rawStepLoop(handle, kComplianceSql));
    }
}

// The engine alone over every person and every document outside the trash, the input that
// the screens give it today.
void BM_ComplianceOverRecords(benchmark::State& state)
{
    BigFirm::instance();
    BigFirm::trackEveryExpiringType();
    // Both lists are read before the loop, so unlike BM_Compliance no database time is counted.
    // This call passes neither the tracked names nor a time, so the catalogue is set up just
    // above.
    const QList<Employee> persons = db().persons().getEmployees();
    const QList<DocumentRecord> documents = db().documents().getAllDocuments();
    qint64 rows = 0;
    for (auto _ : state) {
        rows = ComplianceEngine::compute(persons, documents).size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

// The agenda's and the dashboard's due documents: the program's read against the same
// statement stepped raw, once dropping each value and once keeping them all as the list does.
const char* const kDueSql =
    "SELECT id, employeeId, title, filePath, docType, expiryDate FROM documents WHERE isDeleted = "
    "0 AND expiryDate IS NOT NULL AND expiryDate < 9223372036854775807 ORDER BY createdAt DESC, "
    "id DESC";

void BM_DueDocuments(benchmark::State& state)
{
    BigFirm::instance();
    qint64 rows = 0;
    for (auto _ : state) {
        // The largest qint64 is the same number as the 9223372036854775807 in kDueSql, so the
        // limit shuts out practically nothing and the result holds the documents outside the trash
        // that have an expiry date at all. This is the longest list that the call can give.
        rows = db().documents().dueDocuments(std::numeric_limits<qint64>::max()).size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

void BM_DueDocumentsRaw(benchmark::State& state)
{
    BigFirm::instance();
    sqlite3* handle = db().database().handle();
    for (auto _ : state) {
        benchmark::DoNotOptimize(rawStepLoop(handle, kDueSql));
    }
}

void BM_DueDocumentsRawKept(benchmark::State& state)
{
    BigFirm::instance();
    sqlite3* handle = db().database().handle();
    for (auto _ : state) {
        // Same statement as BM_DueDocumentsRaw, so the difference between the two is the price of
        // storing the values, a price the helper's list has to pay as well.
        benchmark::DoNotOptimize(rawStepLoopKept(handle, kDueSql));
    }
}

// A page deep in the archive, after the first 25,000 documents.
void BM_ArchiveDeepPage(benchmark::State& state)
{
    BigFirm::instance();
    // Read once outside the timing, just to find a place deep in the list. It has the same order
    // as the pages, newest first and then by id, which is what makes a key taken from it valid as
    // a page position.
    const QList<DocumentSummary> all = db().documents().getAllDocumentsSummary();
    // The index counts from 0, so the key is that of the 25,001st summary. The firm must keep more
    // than 25,000 documents outside the trash for at() to be within range; its 50,000 documents
    // leave room for some in the trash.
    const auto after = DocumentQueries::PageKey::of(all.at(25000));
    qint64 rows = 0;
    for (auto _ : state) {
        // The position is given as the key of a row and not as a number of rows to skip. Compare
        // the time with ArchiveFirstPage to see whether depth costs anything.
        rows = db().documents().getDocumentsPage(kArchivePage, after).size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = double(rows);
}

// A project's money summary, beside the raw loops over the columns it sums and the summary
// over whole rows that it replaced.
constexpr qint64 kSampleProjectId = 3;

void BM_ProjectFinancials(benchmark::State& state)
{
    BigFirm::instance();
    for (auto _ : state) {
        // Reading one field of the result is enough to keep the compiler from dropping the call;
        // the whole summary is still computed.
        benchmark::DoNotOptimize(ProjectFinancialsService::load(kSampleProjectId).expense);
    }
}

void BM_ProjectFinancialsRaw(benchmark::State& state)
{
    BigFirm::instance();
    sqlite3* handle = db().database().handle();
    for (auto _ : state) {
        // Two statements stand against one load(), since the summary draws on both cash entries
        // and current-account movements. Their results are added so that a single DoNotOptimize
        // keeps both loops alive.
        benchmark::DoNotOptimize(rawStepLoop(handle,
                                             "SELECT isIncome, amount, category FROM cash_entries "
                                             "WHERE projectId = ? ORDER BY ts ASC, id ASC",
                                             {kSampleProjectId}) +
                                 rawStepLoop(handle,
                                             "SELECT tur, amount FROM cari_hareketleri "
                                             "WHERE projectId = ? ORDER BY ts ASC, id ASC",
                                             {kSampleProjectId}));
    }
}

void BM_ProjectFinancialsOverRecords(benchmark::State& state)
{
    BigFirm::instance();
    for (auto _ : state) {
        // The two reads are inside the loop, so the time covers fetching whole rows as well as
        // summing them. That makes it comparable with load(), which also reads from the database.
        const ProjectFinancials summary = ProjectFinancialsService::summarize(
            db().cash().getCashEntriesByProject(kSampleProjectId),
            db().cari().getCariHareketlerByProject(kSampleProjectId));
        benchmark::DoNotOptimize(summary.expense);
    }
}

// The whole archive with its page text, against a raw loop that keeps what it reads.
void BM_AllDocumentsRawKept(benchmark::State& state)
{
    BigFirm::instance();
    sqlite3* handle = db().database().handle();
    for (auto _ : state) {
        // Uses the statement of the AllDocuments case word for word, so it can be read beside that
        // case's helper and raw figures.
        benchmark::DoNotOptimize(rawStepLoopKept(
            handle,
            "SELECT * FROM documents WHERE isDeleted = 0 ORDER BY createdAt DESC, id DESC"));
    }
}

// 6,000 rows in one transaction with the indexes in place: a third each cash entries,
// current-account movements and stock movements, as an import writes them. The rows are
// removed again outside the timing.
constexpr int kBulkRowsPerTable = 2000;
// Also the mark by which the inserted rows are found again: they get times from this value up to
// 1,999 ms later, and removeBulkRows deletes whatever lies at or after it. The firm's own rows in
// these three tables must therefore stay earlier, or the clean-up would delete them too.
constexpr qint64 kBulkTs = 1767225600000;  // 1 January 2026, after the firm's history

// Brings the three tables back to the firm's own rows after a pass. It opens its own transaction,
// so the insert's transaction must be committed before the call.
void removeBulkRows()
{
    SqliteDatabase& database = db().database();
    SqlTransaction transaction(database);
    for (const char* table : {"cash_entries", "cari_hareketleri", "stok_hareketleri"}) {
        // SQLite cannot bind a table name as a parameter, so the name is put into the text, from
        // the fixed list above; the time is bound as usual.
        database.execute(QStringLiteral("DELETE FROM %1 WHERE ts >= ?").arg(QLatin1String(table)),
                         {kBulkTs});
    }
    transaction.commit();
}

void BM_BulkInsert(benchmark::State& state)
{
    BigFirm::instance();
    SqliteDatabase& database = db().database();
    for (auto _ : state) {
        // One transaction covers the 6,000 rows of a pass, so there is one commit to pay for.
        // Without it, each insert would be committed by itself and the commits would dominate the
        // time.
        SqlTransaction transaction(database);
        for (int i = 0; i < kBulkRowsPerTable; ++i) {
            // The values follow from i alone, and BM_BulkInsertRaw must use the same formulas. For
            // i = 25: cash book 1 + 25 % 20 = 6, amount 125, not an income; person 4000 + 1 + 25 =
            // 4026, amount 50 + 25 = 75; material 26, quantity 1 + 25 % 7 = 5. The person numbers
            // run from 4001 to 5000 and then start over, so they stay among the customers and
            // suppliers and each gets two movements.
            CashEntry entry(1 + i % BigFirm::kCashBooks, 100 + i, i % 2 == 0,
                            QStringLiteral("Aktarım %1").arg(i));
            // Set by hand because the constructor is given no time. A row without a time at or
            // after kBulkTs would escape removeBulkRows and stay in the firm.
            entry.ts = kBulkTs + i;
            database.insert(QStringLiteral("cash_entries"), entry.toMap());
            CariHareket hareket(BigFirm::kWorkers + 1 + i % 1000, CariHareketTuru::borc, 50 + i,
                                QStringLiteral("Aktarım %1").arg(i));
            hareket.ts = kBulkTs + i;
            hareket.createdAt = kBulkTs + i;
            database.insert(QStringLiteral("cari_hareketleri"), hareket.toMap());
            StokHareket stok(1 + i % BigFirm::kMaterials, kBulkTs + i, StokHareketTuru::giris,
                             1 + i % 7, QStringLiteral("Aktarım %1").arg(i));
            stok.createdAt = kBulkTs + i;
            database.insert(QStringLiteral("stok_hareketleri"), stok.toMap());
        }
        transaction.commit();
        // The clean-up is kept out of the time, yet it has to happen on each pass: otherwise the
        // tables and their indexes would grow by 6,000 rows a pass and later passes would measure
        // a larger database.
        state.PauseTiming();
        removeBulkRows();
        state.ResumeTiming();
    }
}

void BM_BulkInsertRaw(benchmark::State& state)
{
    BigFirm::instance();
    sqlite3* handle = db().database().handle();
    // The first three parameters mean the same in each statement: key, time and amount. That lets
    // one loop bind them. The fourth and fifth differ, and the values that are equal for all rows,
    // tur 0 and the empty category, are written into the text.
    const char* sqls[] = {
        "INSERT INTO cash_entries (bookId, ts, amount, isIncome, note, category) "
        "VALUES (?, ?, ?, ?, ?, '')",
        "INSERT INTO cari_hareketleri (employeeId, ts, tur, amount, note, createdAt) "
        "VALUES (?, ?, 0, ?, ?, ?)",
        "INSERT INTO stok_hareketleri (malzemeId, ts, tur, miktar, note, createdAt) "
        "VALUES (?, ?, 0, ?, ?, ?)",
    };
    for (auto _ : state) {
        // IMMEDIATE takes the write lock at the start instead of at the first insert.
        sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* statements[3];
        for (int s = 0; s < 3; ++s) {
            // Each statement is compiled once a pass and then run 2,000 times, so compiling is
            // within the time but hardly weighs on it.
            sqlite3_prepare_v2(handle, sqls[s], -1, &statements[s], nullptr);
        }
        for (int i = 0; i < kBulkRowsPerTable; ++i) {
            // Converted to UTF-8 once and shared by the three inserts of this round, whereas
            // BM_BulkInsert builds the note anew for each record.
            const QByteArray note = QStringLiteral("Aktarım %1").arg(i).toUtf8();
            const qint64 keys[] = {1 + i % BigFirm::kCashBooks, BigFirm::kWorkers + 1 + i % 1000,
                                   1 + i % BigFirm::kMaterials};
            const double amounts[] = {100.0 + i, 50.0 + i, 1.0 + i % 7};
            for (int s = 0; s < 3; ++s) {
                sqlite3_stmt* stmt = statements[s];
                sqlite3_bind_int64(stmt, 1, keys[s]);
                sqlite3_bind_int64(stmt, 2, kBulkTs + i);
                sqlite3_bind_double(stmt, 3, amounts[s]);
                // Cash entries take the income flag as the fourth parameter and the note as the
                // fifth; the two movement tables take the note fourth and the creation time fifth.
                if (s == 0) {
                    sqlite3_bind_int(stmt, 4, i % 2 == 0);
                    // SQLITE_TRANSIENT makes SQLite copy the bytes at once. The statement keeps
                    // its bindings after a reset, while the note is gone at the end of the round.
                    sqlite3_bind_text(stmt, 5, note.constData(), int(note.size()),
                                      SQLITE_TRANSIENT);
                } else {
                    sqlite3_bind_text(stmt, 4, note.constData(), int(note.size()),
                                      SQLITE_TRANSIENT);
                    sqlite3_bind_int64(stmt, 5, kBulkTs + i);
                }
                sqlite3_step(stmt);
                // A statement that has been stepped must be reset before new values can be bound
                // to it. The old bindings remain, but the five parameters are bound again in the
                // next round.
                sqlite3_reset(stmt);
            }
        }
        for (sqlite3_stmt* stmt : statements) {
            sqlite3_finalize(stmt);
        }
        // Must come before the clean-up, which runs its own transaction on this same connection.
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
        state.PauseTiming();
        removeBulkRows();
        state.ResumeTiming();
    }
}

// Name matching of scanned text against the person list.
void BM_RankPage(benchmark::State& state)
{
    BigFirm::instance();
    const QList<Employee> everyone = db().persons().getEmployees();
    // Takes the first range(1) persons in the order of getEmployees(), which is by name and not by
    // id. If fewer exist, mid() gives those there are.
    const QList<Employee> persons = everyone.mid(0, state.range(1));
    // The seed and the person index are fixed, so runs of one size rank the same text. The index
    // counts persons by id, so in the run with 250 persons, cut from the list by name, the person
    // named in the text need not be among them.
    const QString text = BigFirm::pageText(99, int(state.range(0)), 321);
    qint64 found = 0;
    for (auto _ : state) {
        found = NameMatcher::rank(text, persons).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["ranked"] = double(found);
}

// Every query case as a pair: the helper, then its raw loop.
const bool kRegistered = [] {
    // Runs while static objects are initialised, so the cases are known before the library starts
    // its run. The loop variable has to stay a reference: &c must point into the static table, as
    // a copy would be gone by the time the benchmark runs. The StockBalances case becomes
    // BigFirm/StockBalances/helper and BigFirm/StockBalances/raw.
    for (const QueryCase& c : queryCases()) {
        benchmark::RegisterBenchmark((std::string("BigFirm/") + c.name + "/helper").c_str(),
                                     runHelper, &c)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("BigFirm/") + c.name + "/raw").c_str(), runRaw,
                                     &c)
            ->Unit(benchmark::kMillisecond);
    }
    // The value itself is not used; it gives the constant something to be initialised with, which
    // is what makes the registration run.
    return true;
}();

}  // namespace

// The explicit names follow the pattern of the table's cases, so one filter on BigFirm/ selects
// both kinds and the two sides of a comparison are easy to match. Times are shown in milliseconds,
// the unit of most targets above.
BENCHMARK(BM_Compliance)->Name("BigFirm/Compliance/helper")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DueDocuments)->Name("BigFirm/DueDocuments/helper")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DueDocumentsRaw)->Name("BigFirm/DueDocuments/raw")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DueDocumentsRawKept)
    ->Name("BigFirm/DueDocuments/raw_kept")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComplianceRaw)->Name("BigFirm/Compliance/raw")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ComplianceOverRecords)
    ->Name("BigFirm/ComplianceEngineOverRecords")
    ->Unit(benchmark::kMillisecond);
// Named after the AllDocuments case of the table, so its figure belongs with that case's helper
// and raw lines.
BENCHMARK(BM_AllDocumentsRawKept)
    ->Name("BigFirm/AllDocuments/rawKept")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArchiveDeepPage)->Name("BigFirm/ArchiveDeepPage")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectFinancials)
    ->Name("BigFirm/ProjectFinancials/helper")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectFinancialsRaw)
    ->Name("BigFirm/ProjectFinancials/raw")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProjectFinancialsOverRecords)
    ->Name("BigFirm/ProjectFinancialsOverRecords")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BulkInsert)->Name("BigFirm/BulkInsert6000/helper")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BulkInsertRaw)->Name("BigFirm/BulkInsert6000/raw")->Unit(benchmark::kMillisecond);
// Each Args line is a separate run: the first number reaches the function as range(0), the bytes
// of text, and the second as range(1), the number of persons. The first run thus ranks 3 * 1024 =
// 3,072 bytes against 5,000 persons, and the last 1,048,576 bytes against 250.
BENCHMARK(BM_RankPage)
    ->Name("BigFirm/RankPage")
    ->Args({3 * 1024, BigFirm::kPersons})
    ->Args({100 * 1024, BigFirm::kPersons})
    ->Args({1024 * 1024, 250})
    ->Unit(benchmark::kMillisecond);
