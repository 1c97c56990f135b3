/*
 * Answers the repository's operations on the machine that holds the data, mostly by passing them
 * to the matching part of DatabaseHelper, such as persons(), cash() or trade(). No body awaits
 * anything: a QCoro task starts at the call, so the work is done on the calling thread before the
 * task is returned, already finished. An exception stays in the task and comes out when it is
 * awaited. Changes of service requests go through ServisTalebiChanges; for a state or a photo the
 * request is first loaded and checked here.
 */
#include "data/local_data_repository.h"

#include "db/database_helper.h"
#include "engine/project_financials_service.h"
#include "services/servis_talebi_changes.h"
#include "utils/app_error.h"

// The cast yields null both for another form and for a null pointer, and && then stops, so
// isRemote() is not called on null. The second test excludes a form derived from this class that
// reports itself as remote.
bool LocalDataRepository::readsThisMachine(const std::shared_ptr<DataRepository>& repo)
{
    return std::dynamic_pointer_cast<LocalDataRepository>(repo) && !repo->isRemote();
}

LocalDataRepository::LocalDataRepository(DatabaseHelper& db) : m_db(db) {}

QCoro::Task<QList<Employee>> LocalDataRepository::getEmployees()
{
    co_return m_db.persons().getEmployees();
}

QCoro::Task<Employee> LocalDataRepository::insertEmployee(Employee employee)
{
    co_return m_db.persons().insertEmployee(employee);
}

QCoro::Task<> LocalDataRepository::updateEmployee(Employee employee)
{
    m_db.persons().updateEmployee(employee);
    // A function is a coroutine only if its body has a co_ keyword. Without this line there would
    // be no task to return, and a failure of the update would be thrown at the call instead of
    // being kept in the task. The same holds for the other operations without a result.
    co_return;
}

QCoro::Task<> LocalDataRepository::deleteEmployee(qint64 id)
{
    m_db.persons().deleteEmployee(id);
    co_return;
}

QCoro::Task<QList<DocumentRecord>> LocalDataRepository::getAllDocuments()
{
    co_return m_db.documents().getAllDocuments();
}

QCoro::Task<QList<DocumentRecord>> LocalDataRepository::getDocumentsForEmployee(qint64 employeeId)
{
    co_return m_db.documents().getDocumentsForEmployee(employeeId);
}

QCoro::Task<QList<DocumentRecord>> LocalDataRepository::getUnassigned()
{
    co_return m_db.documents().getUnassigned();
}

QCoro::Task<QMap<QString, int>> LocalDataRepository::typeCounts()
{
    co_return m_db.documents().typeCounts();
}

QCoro::Task<QMap<std::optional<qint64>, int>> LocalDataRepository::documentCounts()
{
    co_return m_db.documents().documentCounts();
}

// No download is needed, since the document's file is on this machine. The path is passed on as
// stored, without a look at the file itself.
QCoro::Task<QString> LocalDataRepository::resolveOpenablePath(DocumentRecord document)
{
    co_return document.filePath;
}

QCoro::Task<QList<CashBook>> LocalDataRepository::getCashBooks()
{
    co_return m_db.cash().getCashBooks();
}

QCoro::Task<qint64> LocalDataRepository::insertCashBook(CashBook book)
{
    co_return m_db.cash().insertCashBook(book);
}

QCoro::Task<> LocalDataRepository::updateCashBook(CashBook book)
{
    m_db.cash().updateCashBook(book);
    co_return;
}

QCoro::Task<> LocalDataRepository::deleteCashBook(qint64 bookId)
{
    m_db.cash().deleteCashBook(bookId);
    co_return;
}

QCoro::Task<QMap<qint64, double>> LocalDataRepository::cashBookBalances()
{
    co_return m_db.cash().cashBookBalances();
}

QCoro::Task<QList<CashEntry>> LocalDataRepository::getCashEntries(qint64 bookId)
{
    co_return m_db.cash().getCashEntries(bookId);
}

QCoro::Task<qint64> LocalDataRepository::insertCash(CashEntry entry)
{
    co_return m_db.cash().insertCash(entry);
}

QCoro::Task<> LocalDataRepository::updateCash(CashEntry entry)
{
    m_db.cash().updateCash(entry);
    co_return;
}

QCoro::Task<> LocalDataRepository::deleteCash(qint64 entryId)
{
    m_db.cash().deleteCash(entryId);
    co_return;
}

QCoro::Task<QList<Receipt>> LocalDataRepository::getReceipts(qint64 bookId)
{
    co_return m_db.cash().getReceipts(bookId);
}

QCoro::Task<QString> LocalDataRepository::resolveReceiptPhotoPath(Receipt receipt)
{
    co_return receipt.photoPath;
}

QCoro::Task<QList<AttendanceEntry>> LocalDataRepository::getAttendanceMonth(int year, int month)
{
    co_return m_db.persons().getAttendanceMonth(year, month);
}

QCoro::Task<QList<AttendanceEntry>> LocalDataRepository::getAttendanceForEmployeeMonth(
    qint64 employeeId, int year, int month)
{
    co_return m_db.persons().getAttendanceForEmployeeMonth(employeeId, year, month);
}

QCoro::Task<> LocalDataRepository::setAttendance(AttendanceEntry entry)
{
    m_db.persons().setAttendance(entry);
    co_return;
}

// The day is one number: 5 March 2024 is 2024 × 10000 + 3 × 100 + 5 = 20240305. The month queries
// take year and month apart instead.
QCoro::Task<> LocalDataRepository::clearAttendance(qint64 employeeId, qint64 ymd)
{
    m_db.persons().clearAttendance(employeeId, ymd);
    co_return;
}

QCoro::Task<QList<Advance>> LocalDataRepository::getAdvancesMonth(int year, int month)
{
    co_return m_db.persons().getAdvancesMonth(year, month);
}

QCoro::Task<QList<Advance>> LocalDataRepository::getAdvancesForEmployeeMonth(qint64 employeeId,
                                                                             int year, int month)
{
    co_return m_db.persons().getAdvancesForEmployeeMonth(employeeId, year, month);
}

QCoro::Task<> LocalDataRepository::insertAdvance(Advance advance)
{
    m_db.persons().insertAdvance(advance);
    co_return;
}

QCoro::Task<> LocalDataRepository::deleteAdvance(qint64 id)
{
    m_db.persons().deleteAdvance(id);
    co_return;
}

QCoro::Task<QList<TaskItem>> LocalDataRepository::getTasks()
{
    co_return m_db.tasks().getTasks();
}

QCoro::Task<qint64> LocalDataRepository::insertTask(TaskItem task)
{
    co_return m_db.tasks().insertTask(task);
}

QCoro::Task<> LocalDataRepository::updateTask(TaskItem task)
{
    m_db.tasks().updateTask(task);
    co_return;
}

QCoro::Task<> LocalDataRepository::deleteTask(qint64 id)
{
    m_db.tasks().deleteTask(id);
    co_return;
}

QCoro::Task<QList<SiteReport>> LocalDataRepository::getSiteReports()
{
    co_return m_db.site().getSiteReports();
}

QCoro::Task<QString> LocalDataRepository::resolveSiteReportPhotoPath(SiteReport report, int index)
{
    // The photo is on this machine: its stored path as it is.
    if (index < 0 || index >= report.photos.size()) {
        // With three photos the indexes 0 to 2 pass, while -1 and 3 end here; at() requires an
        // index in range. The throw is inside the coroutine, so the caller meets it on awaiting
        // the task.
        throw AppError(QStringLiteral("Fotoğraf bulunamadı"));
    }
    co_return report.photos.at(index);
}

QCoro::Task<QList<OnayTalebi>> LocalDataRepository::getOnayTalepleri()
{
    co_return m_db.approvals().getOnayTalepleri();
}

QCoro::Task<OnayTalebi> LocalDataRepository::insertOnayTalebi(OnayTalebi talep)
{
    co_return m_db.approvals().insertOnayTalebi(talep);
}

QCoro::Task<> LocalDataRepository::decideOnayTalebi(qint64 id, OnayDurumu durum,
                                                    std::optional<qint64> bookId,
                                                    std::optional<QString> redNotu)
{
    // Decided on the office machine itself: no account name is recorded.
    m_db.approvals().decideOnayTalebi(id, durum, bookId, redNotu);
    co_return;
}

QCoro::Task<QList<AlisFaturasi>> LocalDataRepository::getAlisFaturalari()
{
    co_return m_db.trade().getAlisFaturalari();
}

QCoro::Task<QList<SatinAlmaTalebi>> LocalDataRepository::getSatinAlmaTalepleri()
{
    co_return m_db.site().getSatinAlmaTalepleri();
}

QCoro::Task<QList<Teklif>> LocalDataRepository::getTeklifler()
{
    co_return m_db.trade().getTeklifler();
}

QCoro::Task<QList<Project>> LocalDataRepository::getProjects()
{
    co_return m_db.projects().getProjects();
}

QCoro::Task<QList<StokMalzeme>> LocalDataRepository::getStokMalzemeleri()
{
    co_return m_db.stock().getStokMalzemeleri();
}

QCoro::Task<QList<ServisTalebi>> LocalDataRepository::getServisTalepleri()
{
    co_return m_db.service().getServisTalepleri();
}

ServisTalebi LocalDataRepository::existingServisTalebi(qint64 id)
{
    // A change of a request that is not there fails as gone, as the office server answers it.
    std::optional<ServisTalebi> talep = m_db.service().getServisTalebi(id);
    if (!talep) {
        throw RecordGoneError();
    }
    // The request sits inside a local optional, so returning *talep plainly would copy it; nothing
    // reads the optional after the move.
    return std::move(*talep);
}

QCoro::Task<> LocalDataRepository::updateServisTalebiDurum(qint64 id, ServisDurumu durum,
                                                           std::optional<QString> note)
{
    // The lookup comes first, so a missing request is reported as gone before its state is judged,
    // and setDurum() is reached only by a request that passed both checks. An absent note is
    // handed on as absent, which the contract reads as keeping the stored one.
    const ServisTalebi talep = existingServisTalebi(id);
    // The same rule as on the server.
    ServisTalebiChanges::requireOpen(talep);
    ServisTalebiChanges::setDurum(talep, durum, note);
    co_return;
}

QCoro::Task<> LocalDataRepository::servisParcaEkleUzaktan(qint64 id, qint64 malzemeId,
                                                          double miktar)
{
    // No request is loaded here, unlike in the two neighbouring changes: addPart() gets the bare
    // ids, so the refusals for a gone or closed request and for a gone material have to come from
    // there.
    ServisTalebiChanges::addPart(id, malzemeId, miktar);
    co_return;
}

QCoro::Task<> LocalDataRepository::servisFotoEkleUzaktan(qint64 id, QByteArray bytes,
                                                         QString extension)
{
    const ServisTalebi talep = existingServisTalebi(id);
    // A closed request takes no photo here either, before any file is stored.
    ServisTalebiChanges::requireOpen(talep);
    ServisTalebiChanges::addPhoto(talep, bytes, extension);
    co_return;
}

QCoro::Task<std::optional<ProjectFinancials>> LocalDataRepository::getProjectFinancials(
    qint64 projectId)
{
    // The service is asked by project id alone; this form has no user whose role could narrow the
    // answer.
    co_return ProjectFinancialsService::load(projectId);
}
