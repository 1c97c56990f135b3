/*
 * Serves the technical service's screens with coroutines that gather rows into page structs or
 * pass a write on. The request list and the technician's calls go through DataRepository; the
 * other calls use this machine's DatabaseHelper. A step on a stored request first passes
 * ClientRecords::requireWritable, so a refusal comes before any file or row is touched. Photos and
 * signatures are written to disk before the row that names them, and the file is deleted again if
 * the row refuses it. The service form is the one piece of work sent to a worker thread.
 */
#include "operations/service_operations.h"

#include <QCoroFuture>

#include "data/data_repository.h"
#include "data/reader_reads.h"
#include "db/database_helper.h"
#include "engine/repeat_failure_service.h"
#include "engine/report_service.h"
#include "operations/client_offers.h"
#include "operations/client_records.h"
#include "services/servis_completion_service.h"
#include "services/storage_service.h"
#include "services/worker_task.h"

namespace {

// New requests and the list's bulk changes.
const QString kServiceArea = QStringLiteral("teknikservis");
// The office's page of one request and everything it writes.
const QString kRequestPage = QStringLiteral("teknikservis.talepSayfasi");

// Looked up at each call and not kept in a static, so the lambdas in board() use the helper as it
// stands when they run.
ServisQueries& serviceQueries()
{
    return DatabaseHelper::instance().service();
}

// Equipment without an id goes under key 0, and a later entry with the same key replaces the
// earlier one, so the lookup of a real id is not disturbed.
QHash<qint64, QString> equipmentNames()
{
    QHash<qint64, QString> names;
    for (const Ekipman& ekipman : serviceQueries().getAllEkipmanlar()) {
        names.insert(ekipman.id.value_or(0), ekipman.name);
    }
    return names;
}

}  // namespace

// Not a coroutine itself: it hands back the task of orOffice, which gets one way to build the
// board from this machine and one through the repository. Neither lambda captures anything, so
// nothing of this call has to outlive its return.
QCoro::Task<ServiceOperations::Board> ServiceOperations::board()
{
    return ReaderReads::orOffice(
        [] {
            return Board{serviceQueries().getServisTalepleri(), equipmentNames()};
        },
        [](DataRepository& office) -> QCoro::Task<Board> {
            Board board;
            board.requests = co_await office.getServisTalepleri();
            // This machine's equipment would name an office request's device wrongly.
            if (!office.isRemote()) {
                board.equipmentNames = equipmentNames();
            }
            co_return board;
        });
}

// The request is read first, and a missing one ends the call before the person, part and stock
// reads. A customer, technician or equipment that cannot be found leaves its field empty and does
// not fail the page.
QCoro::Task<std::optional<ServiceOperations::RequestPage>> ServiceOperations::page(qint64 id)
{
    ClientRecords::requireWritable(kRequestPage);
    DatabaseHelper& db = DatabaseHelper::instance();
    const std::optional<ServisTalebi> talep = db.service().getServisTalebi(id);
    if (!talep) {
        co_return std::nullopt;
    }
    // One read of the persons serves both the customer and the technician lookup below.
    QHash<qint64, Employee> people;
    for (const Employee& person : db.persons().getEmployees()) {
        people.insert(person.id.value_or(0), person);
    }
    RequestPage page;
    page.talep = *talep;
    // The contains check matters: value() on an absent key would give a default Employee, and the
    // page would show a blank customer where it should show none.
    if (people.contains(talep->customerId)) {
        page.customer = people.value(talep->customerId);
    }
    if (talep->teknisyenId && people.contains(*talep->teknisyenId)) {
        page.technician = people.value(*talep->teknisyenId);
    }
    if (talep->ekipmanId) {
        page.equipment = db.service().getEkipman(*talep->ekipmanId);
        // A request of customer 5 linked to equipment that now belongs to customer 8 is shown
        // without equipment. The link in the stored request is left as it is; only the page's copy
        // is cleared.
        if (page.equipment && page.equipment->customerId != talep->customerId) {
            page.equipment.reset();
        }
    }
    page.parts = db.service().getServisParcaKullanimlari(id);
    page.materials = db.stock().getStokMalzemeleri();
    co_return page;
}

QCoro::Task<QList<Employee>> ServiceOperations::people()
{
    co_return DatabaseHelper::instance().persons().getEmployees();
}

QCoro::Task<QList<CashBook>> ServiceOperations::cashBooks()
{
    co_return DatabaseHelper::instance().cash().getCashBooks();
}

// Without a customer no equipment query runs and the list stays empty. When the customer changes
// later, equipmentOf() reads the same list alone, without loading the people and templates again.
QCoro::Task<ServiceOperations::EditorChoices> ServiceOperations::editorChoices(
    std::optional<qint64> customerId)
{
    EditorChoices choices;
    choices.people = DatabaseHelper::instance().persons().getEmployees();
    choices.templates = serviceQueries().getServisChecklistSablonlari();
    if (customerId) {
        choices.equipment = serviceQueries().getEkipmanlarForCustomer(*customerId);
    }
    co_return choices;
}

QCoro::Task<QList<Ekipman>> ServiceOperations::equipmentOf(qint64 customerId)
{
    co_return serviceQueries().getEkipmanlarForCustomer(customerId);
}

// The query narrows the requests to the equipment; the choice among them, with the excluded id, is
// made in memory by findRecentCompleted.
QCoro::Task<std::optional<ServisTalebi>> ServiceOperations::recentRepair(
    qint64 ekipmanId, std::optional<qint64> excludeId)
{
    co_return RepeatFailureService::findRecentCompleted(
        serviceQueries().getServisTalepleriForEkipman(ekipmanId), excludeId);
}

QCoro::Task<QList<ServisChecklistSablonu>> ServiceOperations::checklistTemplates()
{
    co_return serviceQueries().getServisChecklistSablonlari();
}

// Whether this is an insert or an edit depends on `loaded` alone, not on an id inside `edited`. A
// caller that edits a stored request must therefore pass the row it opened, or a second request is
// inserted.
QCoro::Task<ServisTalebi> ServiceOperations::saveRequest(std::optional<ServisTalebi> loaded,
                                                         ServisTalebi edited)
{
    ClientRecords::requireWritable(kServiceArea);
    if (loaded) {
        // Both versions are needed: a field equal in `loaded` and `edited` was not touched by the
        // user, which is how newer stored values can be told from the editor's changes.
        co_return ServisTalebiWrites::saveEdited(*loaded, edited);
    }
    co_return serviceQueries().insertServisTalebi(edited);
}

// The bulk changes and saveRequest() ask under kServiceArea, while the steps of a single request
// ask under kRequestPage. A new write has to choose the area of the screen it is called from.
QCoro::Task<int> ServiceOperations::assignTeknisyen(QList<qint64> ids, qint64 teknisyenId)
{
    ClientRecords::requireWritable(kServiceArea);
    co_return ServisTalebiWrites::assignTeknisyen(ids, teknisyenId);
}

QCoro::Task<int> ServiceOperations::changeOncelik(QList<qint64> ids, ServisOnceligi oncelik)
{
    ClientRecords::requireWritable(kServiceArea);
    co_return ServisTalebiWrites::changeOncelik(ids, oncelik);
}

// An exception such as MovedOnError is held in the task and comes out at the caller's co_await, so
// a caller that does not await the task would not notice the refusal.
QCoro::Task<ServisTalebiWrites::DurumChange> ServiceOperations::changeDurum(
    qint64 id, ServisDurumu target, std::optional<qint64> teknisyenId)
{
    ClientRecords::requireWritable(kRequestPage);
    co_return ServisTalebiWrites::changeDurum(id, target, teknisyenId);
}

QCoro::Task<> ServiceOperations::sendQuote(qint64 id, double amount)
{
    ClientRecords::requireWritable(kRequestPage);
    serviceQueries().servisTeklifGonder(id, amount);
    co_return;
}

QCoro::Task<> ServiceOperations::decideQuote(qint64 id, bool accepted)
{
    ClientRecords::requireWritable(kRequestPage);
    serviceQueries().servisTeklifKarari(id, accepted);
    co_return;
}

QCoro::Task<> ServiceOperations::toggleChecklistItem(qint64 id, int index, bool done)
{
    ClientRecords::requireWritable(kRequestPage);
    ServisTalebiWrites::toggleChecklistItem(id, index, done);
    co_return;
}

QCoro::Task<> ServiceOperations::setMemnuniyet(qint64 id, int score)
{
    ClientRecords::requireWritable(kRequestPage);
    ServisTalebiWrites::setMemnuniyet(id, score);
    co_return;
}

QCoro::Task<> ServiceOperations::addPhoto(qint64 id, QByteArray bytes, QString extension)
{
    // Asked before the file is saved, as a refusal after it would come outside the try block and
    // leave the file behind.
    ClientRecords::requireWritable(kRequestPage);
    // The file comes first because the request stores its path. If this save itself throws, there
    // is no path yet and nothing to delete, so it stays outside the try.
    const QString path = StorageService::saveServisFoto(bytes, extension);
    try {
        ServisTalebiWrites::addPhoto(id, path);
    } catch (...) {
        // No photo file is left without its request.
        StorageService::deleteFile(path);
        // The bare rethrow keeps the exception's own type, so the caller can still tell a request
        // that moved on from another failure.
        throw;
    }
    co_return;
}

QCoro::Task<> ServiceOperations::removePhoto(qint64 id, QString path)
{
    ClientRecords::requireWritable(kRequestPage);
    ServisTalebiWrites::removePhoto(id, path);
    co_return;
}

QCoro::Task<> ServiceOperations::setSignature(qint64 id, std::optional<QByteArray> png)
{
    ClientRecords::requireWritable(kRequestPage);
    // Clearing removes the path and the time together, so no time is left without a signature.
    // Only nullopt clears: an empty byte array still counts as a signature and goes on to be
    // saved.
    if (!png) {
        ServisTalebiWrites::setSignature(id, std::nullopt, std::nullopt);
        co_return;
    }
    // Handed to saveServisImza with the image and then written with the path, so that the request
    // carries the time belonging to that very file.
    qint64 stamp = 0;
    const QString path = StorageService::saveServisImza(*png, stamp);
    try {
        ServisTalebiWrites::setSignature(id, path, stamp);
    } catch (...) {
        // No signature file is left without its request.
        StorageService::deleteFile(path);
        // As in addPhoto(), the failure goes on with its type unchanged once the file is deleted.
        throw;
    }
}

QCoro::Task<ServisParcaKullanimi> ServiceOperations::addPart(ServisParcaKullanimi part)
{
    ClientRecords::requireWritable(kRequestPage);
    co_return ServisTalebiWrites::addPart(part);
}

// The part is named together with its request, so the write has both the row to change and the
// part to take out.
QCoro::Task<> ServiceOperations::removePart(qint64 id, qint64 partId)
{
    ClientRecords::requireWritable(kRequestPage);
    ServisTalebiWrites::removePart(id, partId);
    co_return;
}

// An empty result of the service becomes false and any value true; the value itself is dropped. An
// exception is not turned into false but reaches the awaiting caller, so false can be read as
// "already closed" and not as an error.
QCoro::Task<bool> ServiceOperations::complete(qint64 id, std::optional<qint64> cashBookId,
                                              SatisOdemeTuru odemeTuru, double iscilikUcreti)
{
    ClientRecords::requireWritable(kRequestPage);
    // The customer mail runs on by itself; its outcome never reaches the completion.
    co_return ServisCompletionService::tamamlaServisTalebi(id, cashBookId, odemeTuru, iscilikUcreti)
        .has_value();
}

// The id decides between update and insert. Callers should go on with the returned template: after
// an insert it is the row the query gave back, while the copy they passed in still has no id, and
// saving that copy again would insert a second one.
QCoro::Task<ServisChecklistSablonu> ServiceOperations::saveTemplate(ServisChecklistSablonu sablon)
{
    if (sablon.id) {
        serviceQueries().updateServisChecklistSablonu(sablon);
        co_return sablon;
    }
    co_return serviceQueries().insertServisChecklistSablonu(sablon);
}

// Like saveTemplate(), this asks no requireWritable, since the templates belong to this machine
// even on a client.
QCoro::Task<> ServiceOperations::deleteTemplate(qint64 id)
{
    serviceQueries().deleteServisChecklistSablonu(id);
    co_return;
}

// Unlike the materials in page(), these come through the repository, so their ids match what
// technicianAddPart() sends back the same way.
QCoro::Task<QList<StokMalzeme>> ServiceOperations::officeMaterials()
{
    co_return co_await DataRepository::instance()->getStokMalzemeleri();
}

// No requireWritable here or in the two calls below: they must work on a client, where the
// repository carries the change to the office.
QCoro::Task<> ServiceOperations::technicianSetDurum(qint64 id, ServisDurumu durum,
                                                    std::optional<QString> note)
{
    // The object instance() returns is part of the awaited expression, so it lives until the call
    // has finished, even across a suspension.
    co_await DataRepository::instance()->updateServisTalebiDurum(id, durum, note);
}

QCoro::Task<> ServiceOperations::technicianAddPart(qint64 id, qint64 malzemeId, double miktar)
{
    co_await DataRepository::instance()->servisParcaEkleUzaktan(id, malzemeId, miktar);
}

QCoro::Task<> ServiceOperations::technicianAddPhoto(qint64 id, QByteArray bytes, QString extension)
{
    co_await DataRepository::instance()->servisFotoEkleUzaktan(id, bytes, extension);
}

QCoro::Task<SavedPdf> ServiceOperations::saveServisFormu(FormInput input)
{
    // The letterhead is read here, on the calling thread, before the worker starts. The input is
    // moved into the lambda, so the worker shares no variable with this coroutine while it waits.
    auto building =
        startOnWorker([letterhead = ReportLetterhead::current(), input = std::move(input)] {
            SavedPdf pdf;
            pdf.bytes = ReportService::buildServisFormu(
                letterhead, input.device, input.materials, input.customer, input.parts, input.talep,
                input.technician, input.photoFiles, input.signatureFile);
            pdf.path = StorageService::saveOutput(
                pdf.bytes, input.talep.servisNo() + QStringLiteral("_Servis_Formu.pdf"));
            // The bytes are returned beside the path, so the caller can use the PDF without
            // reading the file back.
            return pdf;
        });
    co_return (co_await building).take();
}
