/*
 * Lets the rest of the program work with records held in this machine's own database through the
 * same DataRepository interface that the remote form implements. Operations are awaitable tasks,
 * so a caller holding the shared base pointer need not know which form it has. Where the
 * difference matters, readsThisMachine tells: ReaderReads::orOffice asks it and then either runs
 * the query on the database reader or awaits the repository. The object keeps no records itself,
 * only a reference to the database helper.
 */
#pragma once

#include "data/data_repository.h"

// A declaration is enough here, because the header only takes and stores a reference; code that
// calls the helper includes db/database_helper.h itself.
class DatabaseHelper;

// The form over this machine's own database: each operation forwards to the database owner
// (project financials to their service) and hands back its result or failure unchanged. The
// path resolvers give the stored path itself: the file is on this machine.
class LocalDataRepository : public DataRepository {
public:
    // The helper must outlive the repository and any task still running on it. `explicit` keeps a
    // DatabaseHelper from turning into a repository by implicit conversion.
    explicit LocalDataRepository(DatabaseHelper& db);

    // Whether `repo` reads this machine's own database file, not an office's over the network:
    // only then may a read go straight to the database's readers.
    static bool readsThisMachine(const std::shared_ptr<DataRepository>& repo);

    QCoro::Task<QList<Employee>> getEmployees() override;
    // Records are passed by value because a coroutine copies its parameters into its own frame; a
    // reference could dangle once the caller's temporary is gone.
    QCoro::Task<Employee> insertEmployee(Employee employee) override;
    QCoro::Task<> updateEmployee(Employee employee) override;
    QCoro::Task<> deleteEmployee(qint64 id) override;
    QCoro::Task<QList<DocumentRecord>> getAllDocuments() override;
    QCoro::Task<QList<DocumentRecord>> getDocumentsForEmployee(qint64 employeeId) override;
    QCoro::Task<QList<DocumentRecord>> getUnassigned() override;
    QCoro::Task<QMap<QString, int>> typeCounts() override;
    // The key can be std::nullopt, which sorts before every id in the map, so that entry comes
    // first when iterating.
    QCoro::Task<QMap<std::optional<qint64>, int>> documentCounts() override;
    QCoro::Task<QString> resolveOpenablePath(DocumentRecord document) override;
    QCoro::Task<QList<CashBook>> getCashBooks() override;
    QCoro::Task<qint64> insertCashBook(CashBook book) override;
    QCoro::Task<> updateCashBook(CashBook book) override;
    QCoro::Task<> deleteCashBook(qint64 bookId) override;
    QCoro::Task<QMap<qint64, double>> cashBookBalances() override;
    QCoro::Task<QList<CashEntry>> getCashEntries(qint64 bookId) override;
    QCoro::Task<qint64> insertCash(CashEntry entry) override;
    QCoro::Task<> updateCash(CashEntry entry) override;
    QCoro::Task<> deleteCash(qint64 entryId) override;
    QCoro::Task<QList<Receipt>> getReceipts(qint64 bookId) override;
    QCoro::Task<QString> resolveReceiptPhotoPath(Receipt receipt) override;
    QCoro::Task<QList<AttendanceEntry>> getAttendanceMonth(int year, int month) override;
    QCoro::Task<QList<AttendanceEntry>> getAttendanceForEmployeeMonth(qint64 employeeId, int year,
                                                                      int month) override;
    QCoro::Task<> setAttendance(AttendanceEntry entry) override;
    QCoro::Task<> clearAttendance(qint64 employeeId, qint64 ymd) override;
    QCoro::Task<QList<Advance>> getAdvancesMonth(int year, int month) override;
    QCoro::Task<QList<Advance>> getAdvancesForEmployeeMonth(qint64 employeeId, int year,
                                                            int month) override;
    QCoro::Task<> insertAdvance(Advance advance) override;
    QCoro::Task<> deleteAdvance(qint64 id) override;
    QCoro::Task<QList<TaskItem>> getTasks() override;
    QCoro::Task<qint64> insertTask(TaskItem task) override;
    QCoro::Task<> updateTask(TaskItem task) override;
    QCoro::Task<> deleteTask(qint64 id) override;
    QCoro::Task<QList<SiteReport>> getSiteReports() override;
    QCoro::Task<QString> resolveSiteReportPhotoPath(SiteReport report, int index) override;
    QCoro::Task<QList<OnayTalebi>> getOnayTalepleri() override;
    QCoro::Task<OnayTalebi> insertOnayTalebi(OnayTalebi talep) override;
    QCoro::Task<> decideOnayTalebi(qint64 id, OnayDurumu durum, std::optional<qint64> bookId,
                                   std::optional<QString> redNotu) override;
    QCoro::Task<QList<AlisFaturasi>> getAlisFaturalari() override;
    QCoro::Task<QList<SatinAlmaTalebi>> getSatinAlmaTalepleri() override;
    QCoro::Task<QList<Teklif>> getTeklifler() override;
    QCoro::Task<QList<Project>> getProjects() override;
    QCoro::Task<QList<StokMalzeme>> getStokMalzemeleri() override;
    QCoro::Task<QList<ServisTalebi>> getServisTalepleri() override;
    QCoro::Task<> updateServisTalebiDurum(qint64 id, ServisDurumu durum,
                                          std::optional<QString> note) override;
    QCoro::Task<> servisParcaEkleUzaktan(qint64 id, qint64 malzemeId, double miktar) override;
    QCoro::Task<> servisFotoEkleUzaktan(qint64 id, QByteArray bytes, QString extension) override;
    // An empty optional is an answer, not a failure: the remote form gives it when the server
    // replies 403, so callers of the shared interface must handle it.
    QCoro::Task<std::optional<ProjectFinancials>> getProjectFinancials(qint64 projectId) override;

private:
    // The stored request; a missing one fails with "Bulunamadı".
    ServisTalebi existingServisTalebi(qint64 id);

    // Not owned. A reference member cannot be reseated, so the repository stays with one helper
    // for life and has no copy assignment.
    DatabaseHelper& m_db;
};
