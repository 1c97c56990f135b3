/*
 * Brings a database file from one schema version to a later one by running a fixed list of steps.
 * steps() holds the list, upgrade() picks the steps above the old version and up to the new one,
 * and runStep() hands each action to the code that carries it out. Nothing here opens a
 * transaction or records the version reached, so the caller has to do both for a failed upgrade to
 * leave the file unchanged.
 */
#include "db/schema_migrations.h"

#include "db/schema_tables.h"
#include "db/sqlite_database.h"
#include "db/stock_balances.h"
#include "utils/app_error.h"
#include "utils/clock.h"

namespace {

using Action = SchemaMigrations::Action;
using Kind = SchemaMigrations::Action::Kind;

// The column text goes unchanged into ALTER TABLE, name first and then its type and constraints:
// add("tasks", "assignedTo INTEGER") becomes ALTER TABLE tasks ADD COLUMN assignedTo INTEGER.
// SQLite cannot add a NOT NULL column to a table with rows unless it has a default other than
// NULL, which is why each NOT NULL entry in steps() carries one.
Action add(const char* table, const char* column)
{
    return {Kind::AddColumn, QLatin1String(table), QLatin1String(column)};
}

// Only the name is kept; SchemaTables supplies the layout when the step runs. That is the current
// layout, not the one of the step's version, so later steps may meet columns that are already
// there.
Action create(const char* table)
{
    return {Kind::CreateTable, QLatin1String(table), QString()};
}

void addColumn(SqliteDatabase& db, const Action& action)
{
    // The duplicate case is told apart by the start of SQLite's message, so message() has to begin
    // with that text for the exception to be swallowed.
    try {
        db.executeScript(
            QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(action.table, action.column));
    } catch (const DatabaseError& error) {
        // A table that an earlier step of the same upgrade created already has the column.
        // Anything else (a full disk, an I/O error, an interrupt, a view in the table's place)
        // fails the upgrade, which rolls back and leaves the file as it was.
        if (!error.message().startsWith(QLatin1String("duplicate column name"))) {
            throw;
        }
    }
}

// Runs in step 9, once cash_books exists and cash_entries has its bookId column, as the statements
// below need both. Entries from before that step hold the column's default 0 and end up in the one
// new book.
void moveCashEntriesIntoBook(SqliteDatabase& db)
{
    const qint64 entries =
        db.scalar(QStringLiteral("SELECT COUNT(*) FROM cash_entries")).toLongLong();
    // Without entries no book is made. This is also the path of a file below version 8, whose
    // cash_entries was created empty earlier in the same upgrade.
    if (entries == 0) {
        return;
    }
    db.execute(QStringLiteral("INSERT INTO cash_books (name, createdAt) VALUES (?, ?)"),
               {SchemaMigrations::generalCashBookName(), Clock::nowMs()});
    // Read before any other insert on this connection, which would replace the value.
    const qint64 bookId = db.lastInsertId();
    // Entries that already belong to a book keep it; 0 and NULL both count as having none.
    db.execute(
        QStringLiteral("UPDATE cash_entries SET bookId = ? WHERE bookId = 0 OR bookId IS NULL"),
        {bookId});
}

}  // namespace

// Built once on first use and shared afterwards. upgrade() runs the list as it stands and does not
// sort it, and within a step the actions run in the order written, so step 9 can fill the bookId
// it has just added. A version without an entry is passed over: a file at 25 goes on to 27. A file
// at 7 gets cash_entries from step 8 with bookId already in it, and addColumn() then ignores the
// duplicate in step 9.
const QList<SchemaMigrations::Step>& SchemaMigrations::steps()
{
    // clang-format off
    static const QList<Step> steps = {
        {2, {add("documents", "isDeleted INTEGER NOT NULL DEFAULT 0"),
             add("documents", "deletedAt INTEGER")}},
        {3, {add("employees", "dailyWage REAL NOT NULL DEFAULT 0"),
             create("attendance")}},
        {4, {add("employees", "overtimeHourlyRate REAL NOT NULL DEFAULT 0"),
             create("advances")}},
        {5, {add("documents", "groupId TEXT"),
             add("documents", "version INTEGER NOT NULL DEFAULT 1"),
             create("activity_log")}},
        {6, {add("employees", "monthlySalary REAL NOT NULL DEFAULT 0")}},
        {7, {add("employees", "startDate INTEGER"),
             add("employees", "endDate INTEGER")}},
        {8, {create("cash_entries")}},
        {9, {create("cash_books"),
             add("cash_entries", "bookId INTEGER NOT NULL DEFAULT 0"),
             {Kind::MoveCashEntriesIntoBook, QStringLiteral("cash_entries"), QString()}}},
        // Added without NOT NULL and default, unlike the column of a new file.
        {10, {add("cash_entries", "category TEXT"),
              add("cash_entries", "photoPath TEXT")}},
        {11, {add("employees", "role TEXT NOT NULL DEFAULT 'calisan'"),
              add("employees", "phone TEXT NOT NULL DEFAULT ''"),
              add("employees", "iban TEXT NOT NULL DEFAULT ''"),
              add("employees", "note TEXT NOT NULL DEFAULT ''")}},
        {12, {create("salary_payments")}},
        {13, {create("tasks")}},
        {14, {create("site_reports")}},
        {15, {create("receipts")}},
        {16, {add("employees", "bankName TEXT NOT NULL DEFAULT ''"),
              add("employees", "invoiceAddress TEXT NOT NULL DEFAULT ''"),
              add("employees", "photoPath TEXT NOT NULL DEFAULT ''")}},
        {17, {create("app_users")}},
        {18, {create("cari_hareketleri")}},
        {19, {create("leave_records"),
              add("tasks", "assignedTo INTEGER")}},
        {20, {create("performance_reviews")}},
        {21, {create("projects"),
              add("site_reports", "projectId INTEGER")}},
        {22, {add("cash_entries", "projectId INTEGER"),
              add("cari_hareketleri", "projectId INTEGER")}},
        {23, {create("vehicles")}},
        {24, {create("zimmet_kayitlari")}},
        {25, {create("teklifler"),
              create("hakedisler"),
              create("faturalar"),
              add("cari_hareketleri", "faturaId INTEGER")}},
        {27, {create("stok_malzemeleri"),
              create("stok_hareketleri")}},
        {28, {add("cash_books", "isBank INTEGER NOT NULL DEFAULT 0"),
              add("cash_books", "iban TEXT NOT NULL DEFAULT ''"),
              add("cash_books", "bankName TEXT NOT NULL DEFAULT ''"),
              create("cek_senet")}},
        {29, {add("app_users", "employeeId INTEGER"),
              create("onay_talepleri")}},
        {30, {add("onay_talepleri", "category TEXT NOT NULL DEFAULT ''"),
              add("onay_talepleri", "projectId INTEGER"),
              add("onay_talepleri", "leaveTypeIndex INTEGER"),
              add("onay_talepleri", "leaveStartYmd INTEGER"),
              add("onay_talepleri", "leaveEndYmd INTEGER")}},
        {31, {add("employees", "isSubcontractor INTEGER NOT NULL DEFAULT 0"),
              create("taseron_calisanlari"),
              create("sozlesmeler"),
              create("irsaliyeler"),
              create("alis_faturalari")}},
        {32, {create("satin_alma_talepleri")}},
        {33, {add("app_users", "department TEXT")}},
        {34, {add("site_reports", "latitude REAL"),
              add("site_reports", "longitude REAL")}},
        {35, {create("poz_kalemleri"),
              create("metraj_girisleri")}},
        {36, {add("cash_entries", "linkedTransferId INTEGER")}},
        {37, {add("stok_hareketleri", "unitCost REAL")}},
        {38, {create("cari_mutabakat")}},
        {39, {create("teklif_kalemleri")}},
        {40, {create("arac_bakimlari")}},
        {41, {create("sticky_notes")}},
        {42, {add("projects", "managerId INTEGER"),
              add("projects", "sefId INTEGER")}},
        {43, {add("stok_malzemeleri", "salePrice REAL NOT NULL DEFAULT 0"),
              add("stok_hareketleri", "satisId INTEGER"),
              add("cash_entries", "satisId INTEGER"),
              add("cari_hareketleri", "satisId INTEGER"),
              create("satislar"),
              create("satis_kalemleri")}},
        {44, {add("stok_hareketleri", "servisTalebiId INTEGER"),
              add("cash_entries", "servisTalebiId INTEGER"),
              add("cari_hareketleri", "servisTalebiId INTEGER"),
              create("ekipmanlar"),
              create("servis_talepleri"),
              create("servis_parca_kullanimlari")}},
        {45, {add("servis_talepleri", "oncelik INTEGER NOT NULL DEFAULT 0"),
              add("servis_talepleri", "photos TEXT NOT NULL DEFAULT ''"),
              add("servis_talepleri", "teklifTutari REAL"),
              add("servis_talepleri", "onayDurumu INTEGER"),
              add("ekipmanlar", "bakimPeriyoduGun INTEGER")}},
        {46, {add("servis_talepleri", "checklist TEXT NOT NULL DEFAULT ''"),
              create("servis_checklist_sablonlari")}},
        {47, {add("servis_talepleri", "imzaPath TEXT"),
              add("servis_talepleri", "imzaTs INTEGER")}},
        {48, {add("servis_checklist_sablonlari", "tahminiSureDk INTEGER"),
              add("servis_checklist_sablonlari", "onerilenFiyat REAL")}},
        {49, {add("servis_talepleri", "memnuniyetPuani INTEGER")}},
        {50, {add("servis_talepleri", "etiketler TEXT NOT NULL DEFAULT ''")}},
        {51, {add("servis_talepleri", "planlanmaTs INTEGER")}},
        {52, {add("employees", "email TEXT NOT NULL DEFAULT ''")}},
        {53, {add("projects", "karMarjiYuzde REAL"),
              add("projects", "kdvYuzde REAL"),
              add("projects", "hatirlatmaGunOnce INTEGER"),
              add("projects", "tahsilatUyariGunEsigi INTEGER"),
              add("stok_malzemeleri", "costPrice REAL NOT NULL DEFAULT 0"),
              create("proje_butce_kalemleri")}},
        {54, {create("proje_sablonlari"),
              create("proje_sablon_kalemleri")}},
        {55, {add("activity_log", "actor TEXT NOT NULL DEFAULT 'Sahip'"),
              add("app_users", "active INTEGER NOT NULL DEFAULT 1")}},
        {56, {create("alis_faturasi_kalemleri")}},
        {57, {create("proje_sablon_poz_kalemleri")}},
        {58, {create("recurring_rules")}},
        {59, {add("stok_malzemeleri", "barkod TEXT NOT NULL DEFAULT ''")}},
        {60, {add("poz_kalemleri", "kod TEXT NOT NULL DEFAULT ''"),
              add("proje_sablon_poz_kalemleri", "kod TEXT NOT NULL DEFAULT ''")}},
        {61, {{Kind::KeepStockBalances, QLatin1String(StockBalances::kTable), QString()}}},
    };
    // clang-format on
    return steps;
}

void SchemaMigrations::upgrade(SqliteDatabase& db, int oldVersion, int newVersion)
{
    upgrade(db, oldVersion, newVersion, steps());
}

// A step that throws ends the loop, so the later ones do not run, and those already run are undone
// only by the caller's transaction.
void SchemaMigrations::upgrade(SqliteDatabase& db, int oldVersion, int newVersion,
                               const QList<Step>& steps)
{
    for (const Step& step : steps) {
        // The lower bound is exclusive and the upper inclusive: from 58 to 61 the steps 59, 60 and
        // 61 run. Equal versions, or a new one below the old, run nothing.
        if (step.version > oldVersion && step.version <= newVersion) {
            runStep(db, step);
        }
    }
}

// Does not look at the version number, which upgrade() has already checked; called directly, it
// runs the step whatever the file's version.
void SchemaMigrations::runStep(SqliteDatabase& db, const Step& step)
{
    for (const Action& action : step.actions) {
        switch (action.kind) {
        case Kind::AddColumn:
            addColumn(db, action);
            break;
        case Kind::CreateTable:
            // A name that is not in the schema throws StateError here, when the step runs and not
            // when the list is built.
            SchemaTables::create(db, action.table);
            break;
        case Kind::MoveCashEntriesIntoBook:
            // The action's table and column are not read; the function names its own tables.
            moveCashEntriesIntoBook(db);
            break;
        case Kind::KeepStockBalances:
            StockBalances::create(db);
            break;
        }
    }
}
