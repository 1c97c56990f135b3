#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <memory>

#include "db/activity_queries.h"
#include "db/approval_queries.h"
#include "db/cari_queries.h"
#include "db/cash_queries.h"
#include "db/data_change_hub.h"
#include "db/database_reader.h"
#include "db/document_queries.h"
#include "db/person_queries.h"
#include "db/project_queries.h"
#include "db/servis_queries.h"
#include "db/site_queries.h"
#include "db/sql_transaction.h"
#include "db/sqlite_database.h"
#include "db/stock_queries.h"
#include "db/task_queries.h"
#include "db/trade_queries.h"

// The one owner of the database file "mirvel.db" in the program folder. Opens it once,
// creates or upgrades its schema on that open, and runs every query of the program.
// Operations run synchronously and throw DatabaseError (or AppError) on failure.
//
// The queries come in families, one class each (db/<family>_queries.{h,cpp}), reached
// through the owner: DatabaseHelper::instance().cash().insertVirman(…). A family keeps a
// reference to the owner for the connection, the activity log and the change hub. To add a
// family: write the class with a constructor taking DatabaseHelper&, open a
// DataChangeHub::Scope at the top of every write operation, write activity lines after the
// commit with activity().logAfterCommit, then add its member and accessor below. A write of one
// row by its id goes through SqliteDatabase's writes by id, so that a row deleted elsewhere
// fails with RecordGoneError and the whole operation writes and logs nothing.
class DatabaseHelper {
public:
    static constexpr int kSchemaVersion = 61;

    static DatabaseHelper& instance();

    // The open connection; the first access opens the file. A failed open repeats its error
    // on every access until close(). On the reader's thread, during a read, the reader's own
    // connection.
    SqliteDatabase& database();
    // Runs long reads off the UI thread on a connection of its own (db/database_reader.h).
    DatabaseReader& reader() { return m_reader; }
    // A second reading thread with its own connection, for a read that would otherwise wait
    // behind another of the same page (the briefing's counts beside the dashboard's archive).
    DatabaseReader& sideReader() { return m_sideReader; }
    // The office server's reading thread: its clients' large reads neither wait behind the
    // screens' reads nor hold them up.
    DatabaseReader& serverReader() { return m_serverReader; }
    // The office server's second reading thread, for its small reads (a person's rows, a
    // month's, the counts), which so never wait behind a large one.
    DatabaseReader& serverSmallReader() { return m_serverSmallReader; }
    // The database file's full path; creates the folder but not the file.
    QString dbFilePath();
    // Closes the connection (the reader's first, after its running read) and forgets a failed
    // open; the next access opens the file again.
    void close();
    // Waits for the reads already asked for of every reading thread.
    void waitForReads();
    bool isOpen() const { return m_db != nullptr; }

    // Whether the file's first open would take long: an older layout to upgrade, or indexes
    // to make. False for a missing or unreadable file, whose open is quick or fails as before.
    bool needsPreparation();
    // The first open's upgrade and indexes, on a connection of its own, so that it runs off
    // the window's thread (the start shows its progress meanwhile) and the window's own open
    // then finds nothing to do. `progress(done, total)` follows each step; a total of 0 means
    // not known yet. Throws as the open would: a failed upgrade leaves the file as it was.
    using Progress = std::function<void(int done, int total)>;
    void prepare(const QString& path, const Progress& progress);

    // Announces the tables changed by every committed write operation.
    DataChangeHub& changes() { return m_changes; }

    // Who the activity log names as the actor of each line; "Sahip" until a source is set.
    // An empty function restores the default.
    void setActorSource(std::function<QString()> source);
    QString actor() const;

    // Test seams: replace the creation and upgrade steps; empty functions restore the real ones.
    using CreateStep = std::function<void(SqliteDatabase&, int newVersion)>;
    using UpgradeStep = std::function<void(SqliteDatabase&, int oldVersion, int newVersion)>;
    void setSchemaStepsForTesting(CreateStep create, UpgradeStep upgrade);
    // How many times the file was opened during this run.
    int openCount() const { return m_openCount; }

    // Schema (database_helper_schema.cpp)
    static void onCreate(SqliteDatabase& db, int newVersion);
    static void onUpgrade(SqliteDatabase& db, int oldVersion, int newVersion);

    DocumentQueries& documents() { return m_documents; }
    // Activity log and user accounts.
    ActivityQueries& activity() { return m_activity; }
    // Persons and HR.
    PersonQueries& persons() { return m_persons; }
    // Tasks, notes, assignments and crews.
    TaskQueries& tasks() { return m_tasks; }
    CashQueries& cash() { return m_cash; }
    // Current accounts, reconciliations, cheques and recurring rules.
    CariQueries& cari() { return m_cari; }
    StockQueries& stock() { return m_stock; }
    // Quotes, invoices, purchase invoices, waybills and quick sales.
    TradeQueries& trade() { return m_trade; }
    // Projects with their cost plans and templates; site reports, contracts and purchases;
    // approval requests.
    ProjectQueries& projects() { return m_projects; }
    SiteQueries& site() { return m_site; }
    ApprovalQueries& approvals() { return m_approvals; }
    // Service requests, equipment and vehicles.
    ServisQueries& service() { return m_service; }

private:
    DatabaseHelper();
    std::unique_ptr<SqliteDatabase> initDatabase();
    // Opens the file at `path` and creates or upgrades its layout, in one exclusive
    // transaction.
    std::unique_ptr<SqliteDatabase> openMigrated(const QString& path) const;
    // The file the readers read: the owner's, opened first.
    DatabaseReader::Source readSource();

    std::unique_ptr<SqliteDatabase> m_db;
    std::exception_ptr m_failure;
    CreateStep m_createStep;
    UpgradeStep m_upgradeStep;
    int m_openCount = 0;
    std::function<QString()> m_actorSource;
    DataChangeHub m_changes;
    DatabaseReader m_reader;
    DatabaseReader m_sideReader;
    DatabaseReader m_serverReader;
    DatabaseReader m_serverSmallReader;

    DocumentQueries m_documents;
    ActivityQueries m_activity;
    PersonQueries m_persons;
    TaskQueries m_tasks;
    CashQueries m_cash;
    CariQueries m_cari;
    StockQueries m_stock;
    TradeQueries m_trade;
    ProjectQueries m_projects;
    SiteQueries m_site;
    ApprovalQueries m_approvals;
    ServisQueries m_service;
};
