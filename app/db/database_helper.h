#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "db/sql_transaction.h"
#include "db/sqlite_database.h"
#include "models/activity.h"
#include "models/alis_faturasi.h"
#include "models/alis_faturasi_kalemi.h"
#include "models/app_user.h"
#include "models/cari_hareket.h"
#include "models/cari_mutabakat.h"
#include "models/cash_book.h"
#include "models/cash_entry.h"
#include "models/cek_senet.h"
#include "models/document_record.h"
#include "models/fatura.h"
#include "models/irsaliye.h"
#include "models/project.h"
#include "models/receipt.h"
#include "models/recurring_rule.h"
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
    // A document stays in the trash this long before the start-up purge removes it.
    static constexpr qint64 kTrashRetentionMs = 30LL * 24 * 60 * 60 * 1000;
    // Lists leave out the trash and come newest first.
    QList<DocumentRecord> getAllDocuments();
    QList<DocumentRecord> getDocumentsByType(const QString& docType);
    QList<DocumentRecord> getDocumentsForEmployee(qint64 employeeId);
    QList<DocumentRecord> getUnassigned();
    // The versions of one group outside the trash, oldest version first.
    QList<DocumentRecord> getVersions(const QString& groupId);
    QList<DocumentRecord> getTrash();
    // Trashed documents whose time in the trash is more than the retention.
    QList<DocumentRecord> getExpiredTrash();
    // Documents outside the trash by type, and by person (none: without a person).
    QMap<QString, int> typeCounts();
    QMap<std::optional<qint64>, int> documentCounts();
    // Yields the record with its new id. Neither insert nor update touches the trash state.
    DocumentRecord insertDocument(DocumentRecord document);
    int updateDocument(const DocumentRecord& document);
    void deleteDocument(qint64 id);
    void moveToTrash(qint64 id);
    void restoreFromTrash(qint64 id);

    // Activity log, local session and user accounts (database_helper_activity.cpp)
    // Writes one log line with the local profile's actor; call it after the change it
    // describes (after the commit of a transaction, never inside it).
    void logActivity(const QString& action, const QString& detail = {});
    // The newest 200 lines, newest first.
    QList<Activity> getActivityLog();
    void clearActivityLog();
    // User accounts, ordered by username.
    QList<AppUser> getUsers();
    // Exact lookup: case and spaces count.
    std::optional<AppUser> findUserByUsername(const QString& username);
    // Fails with the constraint error when the username is taken.
    AppUser insertUser(AppUser user);
    void updateUser(const AppUser& user);
    void deleteUser(qint64 id);

    // Persons and HR (database_helper_persons.cpp)
    // Records are named with their class key at first use, so this header needs no includes.
    // A grouped result: person id → that person's records, persons in the order of their first
    // row, each list in the query's order.
    template <class R>
    using PersonGroups = QList<std::pair<qint64, QList<R>>>;
    QList<class Employee> getEmployees();
    std::optional<Employee> getEmployeeById(qint64 id);
    // Yields the record with its new id set.
    Employee insertEmployee(const Employee& employee);
    int updateEmployee(const Employee& employee);
    // Refuses (AppError with the sentence for the user) while the person has current-account
    // movements, quotes, cheques or purchase invoices; otherwise removes the person's dependent
    // rows, clears every link to the person and deletes the person, in one transaction.
    void deleteEmployee(qint64 id);
    QList<class AttendanceEntry> getAttendanceMonth(int year, int month);
    QList<AttendanceEntry> getAttendanceForEmployeeMonth(qint64 employeeId, int year, int month);
    // Replaces the person's row of that day, if any.
    void setAttendance(const AttendanceEntry& entry);
    void clearAttendance(qint64 employeeId, qint64 ymd);
    void insertAdvance(const class Advance& advance);
    void deleteAdvance(qint64 id);
    QList<Advance> getAdvancesForEmployeeMonth(qint64 employeeId, int year, int month);
    QList<Advance> getAdvancesMonth(int year, int month);
    QList<class LeaveRecord> getLeaveRecords(qint64 employeeId);
    PersonGroups<LeaveRecord> getAllLeaveRecordsGrouped();
    qint64 insertLeaveRecord(const LeaveRecord& record);
    void deleteLeaveRecord(qint64 id);
    QList<class PerformanceReview> getPerformanceReviews(qint64 employeeId);
    PersonGroups<PerformanceReview> getAllPerformanceReviewsGrouped();
    qint64 insertPerformanceReview(const PerformanceReview& review);
    void deletePerformanceReview(qint64 id);

    // Tasks, notes, assignments and crews (database_helper_tasks.cpp)
    QList<class TaskItem> getTasks();
    qint64 insertTask(const TaskItem& task);
    void updateTask(const TaskItem& task);
    void deleteTask(qint64 id);
    // Newest first.
    QList<class StickyNote> getStickyNotes();
    // Yields the record with its new id set.
    StickyNote insertStickyNote(const StickyNote& note);
    int updateStickyNote(const StickyNote& note);
    void deleteStickyNote(qint64 id);
    // Items still held first, then returned, then lost; each group newest hand-over first.
    QList<class ZimmetKaydi> getAllZimmetKayitlari();
    QList<ZimmetKaydi> getZimmetKayitlari(qint64 employeeId);
    // Yields the record with its new id set.
    ZimmetKaydi insertZimmetKaydi(const ZimmetKaydi& kayit);
    int updateZimmetKaydi(const ZimmetKaydi& kayit);
    void deleteZimmetKaydi(qint64 id);
    // Every subcontractor's crew in storage order.
    QList<class TaseronCalisani> getAllTaseronCalisanlari();
    // One subcontractor's crew by name.
    QList<TaseronCalisani> getTaseronCalisanlari(qint64 taseronEmployeeId);
    qint64 insertTaseronCalisani(const TaseronCalisani& calisan);
    void updateTaseronCalisani(const TaseronCalisani& calisan);
    void deleteTaseronCalisani(qint64 id);

    // Cash (database_helper_cash.cpp)
    QList<CashBook> getCashBooks();
    qint64 insertCashBook(const CashBook& book);
    void updateCashBook(const CashBook& book);
    // The book with its entries and receipts, in one transaction. Rows elsewhere that point
    // at them (transfer halves in other books, movements, cheques, rules) are left as they are.
    void deleteCashBook(qint64 bookId);
    // Book id → incomes less expenses over every entry; a book without entries has no key.
    QMap<qint64, double> cashBookBalances();
    QList<CashEntry> getCashEntries(qint64 bookId);
    QList<CashEntry> getCashEntriesByProject(qint64 projectId);
    // Inserts the entry, then logs "Kasa geliri eklendi" or "Kasa gideri eklendi".
    qint64 insertCash(const CashEntry& entry);
    // The entry alone: no log line, a linked movement is not touched.
    void updateCash(const CashEntry& entry);
    // The entry and the other half of its transfer, in one transaction; then logs
    // "Kasa hareketi silindi" for the named entry. A missing entry changes nothing.
    void deleteCash(qint64 entryId);
    // As deleteCash, and the movements that point at the entry go in the same transaction.
    void deleteCashWithCariLink(qint64 entryId);
    // The entry and a movement of `tur` for the person pointing back at it, in one
    // transaction; the entry's log line after the commit. Yields the entry's id.
    qint64 insertCashWithCariLink(CariHareketTuru tur, const CashEntry& entry, qint64 employeeId,
                                  std::optional<qint64> documentId = {},
                                  std::optional<qint64> faturaId = {});
    // Both halves of a transfer ("Virman") and their links in one transaction, then the two
    // log lines. An empty note becomes "<target> kasasına virman" / "<source> kasasından
    // virman" on the entries only.
    void insertVirman(qint64 sourceBookId, const QString& note, qint64 targetBookId, qint64 ts,
                      double amount);
    QList<Receipt> getReceipts(qint64 bookId);
    std::optional<Receipt> getReceipt(qint64 receiptId);
    qint64 insertReceipt(const Receipt& receipt);
    void updateReceipt(const Receipt& receipt);
    void deleteReceipt(qint64 receiptId);
    // A book's name for log lines; "Bilinmeyen kasa" when there is none.
    QString cashBookName(qint64 bookId);
    // "<book> · 1500.00 ₺", then " · <note>" when the note is not empty.
    static QString cashDetail(const QString& bookName, double amount, const QString& note = {});

    // Current accounts, reconciliations, cheques and recurring rules (database_helper_cari.cpp)
    QList<CariHareket> getCariHareketler(qint64 employeeId);
    QList<CariHareket> getCariHareketlerByProject(qint64 projectId);
    QList<CariHareket> getAllCariHareketler();
    std::optional<CariHareket> getCariHareketByCashEntryId(qint64 cashEntryId);
    // Inserts the movement, then logs "Cari borç eklendi" or "Cari tahsilat/ödeme eklendi".
    qint64 insertCariHareket(const CariHareket& hareket);
    // The movement alone: no log line, a linked cash entry is not touched.
    void updateCariHareket(const CariHareket& hareket);
    // Logs "Cari hareket silindi" when the movement existed; its cash entry stays.
    void deleteCariHareket(qint64 hareketId);
    // Every movement that points at the entry; no log line.
    void deleteCariHareketByCashEntryId(qint64 cashEntryId);
    // Person id → debts less payments; a person without movements has no key.
    QMap<qint64, double> cariBalances();
    // The time of the project's latest payment or collection; none without one.
    std::optional<QDateTime> getSonTahsilatTarihi(qint64 projectId);
    QList<CariMutabakat> getMutabakatlar(qint64 employeeId);
    QList<CariMutabakat> getAllMutabakatlar();
    // Yields the record with its new id; logs "Cari mutabakat kaydedildi".
    CariMutabakat insertMutabakat(CariMutabakat mutabakat);
    void deleteMutabakat(qint64 mutabakatId);
    QList<CekSenet> getCekSenetler();
    CekSenet insertCekSenet(CekSenet cekSenet);
    void updateCekSenet(const CekSenet& cekSenet);
    // The paper and the cash entry of its collection or payment, in one transaction.
    void deleteCekSenet(qint64 cekSenetId);
    QList<RecurringRule> getRecurringRules();
    RecurringRule insertRecurringRule(RecurringRule rule);
    int updateRecurringRule(const RecurringRule& rule);
    void deleteRecurringRule(qint64 ruleId);
    // A person's name for log lines; "Bilinmeyen kişi" when there is none.
    QString employeeName(qint64 employeeId);
    // "<person> · 1250.50 ₺".
    static QString cariDetail(const QString& personName, double amount);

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
    QMap<qint64, double> stokBakiyeleri();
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
    // Books the supplier's debt and stores the invoice with it in one transaction, then logs
    // "Cari borç eklendi". Yields the invoice with its id and `cariHareketId`.
    AlisFaturasi insertAlisFaturasi(const AlisFaturasi& fatura);
    // Removes the invoice, its lines and its debt in one transaction, then logs the debt's
    // deletion. Cost prices set by its lines stay.
    void deleteAlisFaturasi(qint64 id);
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
    // Stores the sale, its lines, one stock exit per line and either a cash income (nakit) or
    // a customer debt (veresiye) in one transaction, then logs "Hızlı Satış tamamlandı".
    // A cash sale needs a book and a sale on account a customer; without one nothing is stored.
    Satis insertSatis(const Satis& satis, const QList<SatisKalemi>& kalemler);
    // Removes the sale, its lines, its stock exits and its money row in one transaction, then
    // logs the deletion of the money row.
    void deleteSatis(qint64 id);

    // Projects (database_helper_projects.cpp)

    // Site reports, contracts and purchase requests (database_helper_site.cpp)

    // Approval requests (database_helper_approvals.cpp)

    // Service, equipment and vehicles (database_helper_service.cpp)

private:
    DatabaseHelper() = default;
    std::unique_ptr<SqliteDatabase> initDatabase();

    // Row work of the deleting operations. Transactions do not nest, so these run inside the
    // caller's open transaction `open` and yield the deleted row (none when there was none);
    // the caller commits, then logs the row with the matching log function.
    // The entry and the other half of its transfer; with `withCariLink` also the movements
    // that point at it. A missing entry deletes nothing.
    std::optional<CashEntry> deleteCashRows(const SqlTransaction& open, qint64 entryId,
                                            bool withCariLink);
    // The movement with that id.
    std::optional<CariHareket> deleteCariRow(const SqlTransaction& open, qint64 hareketId);
    // "Kasa hareketi silindi" and "Cari hareket silindi" for a deleted row.
    void logCashDeleted(const CashEntry& entry);
    void logCariDeleted(const CariHareket& hareket);

    std::unique_ptr<SqliteDatabase> m_db;
    std::exception_ptr m_failure;
    CreateStep m_createStep;
    UpgradeStep m_upgradeStep;
    int m_openCount = 0;
};
