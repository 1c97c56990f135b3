#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "db/sql_transaction.h"
#include "db/sqlite_database.h"
#include "models/alis_faturasi.h"
#include "models/alis_faturasi_kalemi.h"
#include "models/fatura.h"
#include "models/irsaliye.h"
#include "models/project.h"
#include "models/satis.h"
#include "models/satis_kalemi.h"
#include "models/stok_hareket.h"
#include "models/stok_malzeme.h"
#include "models/teklif.h"
#include "models/teklif_kalemi.h"

// The one owner of the database file "mirvel.db" in the program folder. Opens it once,
// creates or upgrades its schema on that open, and runs every query of the program.
// Operations run synchronously and throw DatabaseError (or AppError) on failure.
//
// The query families live in their own files (database_helper_<family>.cpp); their
// declarations are grouped below, one block a family.
class DatabaseHelper {
public:
    static constexpr int kSchemaVersion = 60;

    static DatabaseHelper& instance();

    // The open connection; the first access opens the file. A failed open repeats its error
    // on every access until close().
    SqliteDatabase& database();
    // The database file's full path; creates the folder but not the file.
    QString dbFilePath();
    // Closes the connection and forgets a failed open; the next access opens the file again.
    void close();
    bool isOpen() const { return m_db != nullptr; }

    // Test seams: replace the creation and upgrade steps; empty functions restore the real ones.
    using CreateStep = std::function<void(SqliteDatabase&, int newVersion)>;
    using UpgradeStep = std::function<void(SqliteDatabase&, int oldVersion, int newVersion)>;
    void setSchemaStepsForTesting(CreateStep create, UpgradeStep upgrade);
    // How many times the file was opened during this run.
    int openCount() const { return m_openCount; }

    // Schema (database_helper_schema.cpp)
    static void onCreate(SqliteDatabase& db, int newVersion);
    static void onUpgrade(SqliteDatabase& db, int oldVersion, int newVersion);

    // Documents (database_helper_documents.cpp)

    // Activity log, local session and user accounts (database_helper_activity.cpp)

    // Persons and HR (database_helper_persons.cpp)

    // Tasks, notes, assignments and crews (database_helper_tasks.cpp)

    // Cash (database_helper_cash.cpp)

    // Current accounts, reconciliations, cheques and recurring rules (database_helper_cari.cpp)

    // Stock (database_helper_stock.cpp)
    QList<StokMalzeme> getStokMalzemeleri();
    std::optional<StokMalzeme> getStokMalzeme(qint64 id);
    // The material whose stored code equals the trimmed code exactly; a blank code reads nothing.
    std::optional<StokMalzeme> getStokMalzemeByBarkod(const QString& code);
    StokMalzeme insertStokMalzeme(const StokMalzeme& malzeme);
    int updateStokMalzeme(const StokMalzeme& malzeme);
    // Removes the material and all of its movements in one transaction.
    void deleteStokMalzeme(qint64 id);
    QList<StokHareket> getStokHareketleri(qint64 malzemeId);
    QList<StokHareket> getStokHareketleriByProject(qint64 projectId);
    StokHareket insertStokHareket(const StokHareket& hareket);
    void deleteStokHareket(qint64 id);
    // Material id → quantity on hand (entries less exits, not floored), for every material
    // that has a movement.
    QHash<qint64, double> stokBakiyeleri();
    // The quantity of the material planned in the budgets of live projects, leaving out one.
    double getPlanlananMiktarDigerProjelerde(qint64 malzemeId,
                                             std::optional<qint64> excludeProjectId = {});

    // Trade (database_helper_trade.cpp)
    QList<Teklif> getTeklifler();
    Teklif insertTeklif(const Teklif& teklif);
    int updateTeklif(const Teklif& teklif);
    // Removes the quote with its lines; a project made from it stays.
    void deleteTeklif(qint64 id);
    QList<TeklifKalemi> getTeklifKalemleri(qint64 teklifId);
    TeklifKalemi insertTeklifKalemi(const TeklifKalemi& kalem);
    int updateTeklifKalemi(const TeklifKalemi& kalem);
    void deleteTeklifKalemi(qint64 id);
    // Makes a live project for the quote's customer, links the quote to it and turns the
    // quote's lines into unit-price items in order. `teklif` gets the project id once stored.
    Project convertTeklifToProject(const QString& projectName, Teklif& teklif);
    QList<Fatura> getFaturalarByProject(qint64 projectId);
    // Stores the invoice and, when its project has a customer, the customer's debt.
    Fatura insertFatura(const Fatura& fatura);
    // Removes the invoice and its debt; collections booked against it stay, unlinked.
    void deleteFatura(qint64 id);
    QList<AlisFaturasi> getAlisFaturalari();
    QList<AlisFaturasiKalemi> getAlisFaturasiKalemleri(qint64 alisFaturasiId);
    // Line writes copy the line's unit price into its material's cost price.
    AlisFaturasiKalemi insertAlisFaturasiKalemi(const AlisFaturasiKalemi& kalem);
    int updateAlisFaturasiKalemi(const AlisFaturasiKalemi& kalem);
    void deleteAlisFaturasiKalemi(qint64 id);
    QList<Irsaliye> getIrsaliyeler();
    Irsaliye insertIrsaliye(const Irsaliye& irsaliye);
    void updateIrsaliye(const Irsaliye& irsaliye);
    void deleteIrsaliye(qint64 id);
    QList<Satis> getSatislar();

    // Projects (database_helper_projects.cpp)

    // Site reports, contracts and purchase requests (database_helper_site.cpp)

    // Approval requests (database_helper_approvals.cpp)

    // Service, equipment and vehicles (database_helper_service.cpp)

private:
    DatabaseHelper() = default;
    std::unique_ptr<SqliteDatabase> initDatabase();

    std::unique_ptr<SqliteDatabase> m_db;
    std::exception_ptr m_failure;
    CreateStep m_createStep;
    UpgradeStep m_upgradeStep;
    int m_openCount = 0;
};
