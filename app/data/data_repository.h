#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <memory>
#include <optional>

#include <QCoroTask>

#include "models/advance.h"
#include "models/alis_faturasi.h"
#include "models/attendance_entry.h"
#include "models/cash_book.h"
#include "models/cash_entry.h"
#include "models/document_record.h"
#include "models/employee.h"
#include "models/onay_talebi.h"
#include "models/project.h"
#include "models/project_financials.h"
#include "models/receipt.h"
#include "models/satin_alma_talebi.h"
#include "models/servis_talebi.h"
#include "models/site_report.h"
#include "models/stok_malzeme.h"
#include "models/task_item.h"
#include "models/teklif.h"

// The data that a client machine takes from the office machine: persons, documents and their
// files, cash, attendance and advances, tasks, site reports, approval requests, the
// technician's changes of service requests, read-only lists and project financials. One
// form is current: the local database, the office server, or none before start-up chose one.
// Everything else reads DatabaseHelper directly.
//
// Every operation is a task that delivers its result or its failure on the event loop; a
// failure is never thrown at the call. Parameters are taken by value because the task may
// outlive the caller's arguments.
class DataRepository {
public:
    virtual ~DataRepository() = default;

    // The current form; an unconfigured one until start-up sets another. Callers read it at
    // each use; a caller that keeps the pointer keeps using that form after a replacement.
    static std::shared_ptr<DataRepository> instance();
    // Only start-up and the network settings set it; null puts back the unconfigured form.
    static void setInstance(std::shared_ptr<DataRepository> repository);

    // True for the client of the office server, whose user's role, department and person the
    // screens adapt to; the other forms have none of them.
    virtual bool isRemote() const { return false; }
    virtual std::optional<QString> role() const { return std::nullopt; }
    virtual std::optional<QString> department() const { return std::nullopt; }
    virtual std::optional<qint64> employeeId() const { return std::nullopt; }

    // Persons. insertEmployee yields the person with the new id set.
    virtual QCoro::Task<QList<Employee>> getEmployees() = 0;
    virtual QCoro::Task<Employee> insertEmployee(Employee employee) = 0;
    virtual QCoro::Task<> updateEmployee(Employee employee) = 0;
    virtual QCoro::Task<> deleteEmployee(qint64 id) = 0;

    // Documents. documentCounts keeps the documents without a person under the absent key.
    virtual QCoro::Task<QList<DocumentRecord>> getAllDocuments() = 0;
    virtual QCoro::Task<QList<DocumentRecord>> getDocumentsForEmployee(qint64 employeeId) = 0;
    virtual QCoro::Task<QList<DocumentRecord>> getUnassigned() = 0;
    virtual QCoro::Task<QMap<QString, int>> typeCounts() = 0;
    virtual QCoro::Task<QMap<std::optional<qint64>, int>> documentCounts() = 0;
    // A local file that can be opened for the document.
    virtual QCoro::Task<QString> resolveOpenablePath(DocumentRecord document) = 0;

    // Cash.
    virtual QCoro::Task<QList<CashBook>> getCashBooks() = 0;
    virtual QCoro::Task<qint64> insertCashBook(CashBook book) = 0;
    virtual QCoro::Task<> updateCashBook(CashBook book) = 0;
    virtual QCoro::Task<> deleteCashBook(qint64 bookId) = 0;
    virtual QCoro::Task<QMap<qint64, double>> cashBookBalances() = 0;
    virtual QCoro::Task<QList<CashEntry>> getCashEntries(qint64 bookId) = 0;
    virtual QCoro::Task<qint64> insertCash(CashEntry entry) = 0;
    virtual QCoro::Task<> updateCash(CashEntry entry) = 0;
    virtual QCoro::Task<> deleteCash(qint64 entryId) = 0;
    virtual QCoro::Task<QList<Receipt>> getReceipts(qint64 bookId) = 0;
    // A local copy of the receipt's photo.
    virtual QCoro::Task<QString> resolveReceiptPhotoPath(Receipt receipt) = 0;

    // Attendance and advances; `ymd` is year × 10000 + month × 100 + day.
    virtual QCoro::Task<QList<AttendanceEntry>> getAttendanceMonth(int year, int month) = 0;
    virtual QCoro::Task<QList<AttendanceEntry>> getAttendanceForEmployeeMonth(qint64 employeeId,
                                                                              int year,
                                                                              int month) = 0;
    virtual QCoro::Task<> setAttendance(AttendanceEntry entry) = 0;
    virtual QCoro::Task<> clearAttendance(qint64 employeeId, qint64 ymd) = 0;
    virtual QCoro::Task<QList<Advance>> getAdvancesMonth(int year, int month) = 0;
    virtual QCoro::Task<QList<Advance>> getAdvancesForEmployeeMonth(qint64 employeeId, int year,
                                                                    int month) = 0;
    virtual QCoro::Task<> insertAdvance(Advance advance) = 0;
    virtual QCoro::Task<> deleteAdvance(qint64 id) = 0;

    // Tasks.
    virtual QCoro::Task<QList<TaskItem>> getTasks() = 0;
    virtual QCoro::Task<qint64> insertTask(TaskItem task) = 0;
    virtual QCoro::Task<> updateTask(TaskItem task) = 0;
    virtual QCoro::Task<> deleteTask(qint64 id) = 0;

    // Site reports; a local copy of the report's photo number `index`, counted from 0.
    virtual QCoro::Task<QList<SiteReport>> getSiteReports() = 0;
    virtual QCoro::Task<QString> resolveSiteReportPhotoPath(SiteReport report, int index) = 0;

    // Approval requests. insertOnayTalebi yields the request as stored, with its id; the
    // decision's refusals reach the caller unchanged, a request decided already failing with
    // MovedOnError(OnayTalebi::kAlreadyDecided) on both forms.
    virtual QCoro::Task<QList<OnayTalebi>> getOnayTalepleri() = 0;
    virtual QCoro::Task<OnayTalebi> insertOnayTalebi(OnayTalebi talep) = 0;
    virtual QCoro::Task<> decideOnayTalebi(qint64 id, OnayDurumu durum,
                                           std::optional<qint64> bookId,
                                           std::optional<QString> redNotu) = 0;

    // Read-only lists.
    virtual QCoro::Task<QList<AlisFaturasi>> getAlisFaturalari() = 0;
    virtual QCoro::Task<QList<SatinAlmaTalebi>> getSatinAlmaTalepleri() = 0;
    virtual QCoro::Task<QList<Teklif>> getTeklifler() = 0;
    virtual QCoro::Task<QList<Project>> getProjects() = 0;
    virtual QCoro::Task<QList<StokMalzeme>> getStokMalzemeleri() = 0;

    // Service requests as a technician changes them: the state (a note replaces the stored
    // one, none keeps it), a part of a stock material, a photo with its file extension. A request
    // that is gone fails with RecordGoneError, one completed or cancelled with MovedOnError, a
    // material that is gone as gone too; nothing is stored then.
    virtual QCoro::Task<QList<ServisTalebi>> getServisTalepleri() = 0;
    virtual QCoro::Task<> updateServisTalebiDurum(qint64 id, ServisDurumu durum,
                                                  std::optional<QString> note) = 0;
    virtual QCoro::Task<> servisParcaEkleUzaktan(qint64 id, qint64 malzemeId, double miktar) = 0;
    virtual QCoro::Task<> servisFotoEkleUzaktan(qint64 id, QByteArray bytes, QString extension) = 0;

    // None when the user may not see the project's money.
    virtual QCoro::Task<std::optional<ProjectFinancials>> getProjectFinancials(
        qint64 projectId) = 0;
};
