#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include <QCoroTask>

#include "models/cash_book.h"
#include "models/ekipman.h"
#include "models/employee.h"
#include "models/satis.h"
#include "models/servis_checklist_sablonu.h"
#include "models/servis_parca_kullanimi.h"
#include "models/servis_talebi.h"
#include "models/stok_malzeme.h"
#include "operations/saved_pdf.h"
#include "services/servis_talebi_writes.h"

// The technical service. The request list comes through the data repository (on a client the
// office's), and so do the technician's changes from the task view. The office's request page,
// the editor, the bulk changes, parts, completion and checklist templates are this machine's
// database; on a client, where the requests carry the office's ids, those writes are refused.
class ServiceOperations {
public:
    struct Board {
        // Newest first.
        QList<ServisTalebi> requests;
        // Equipment id → name; empty on a client, whose equipment is not the office's.
        QHash<qint64, QString> equipmentNames;
    };
    // Everything the office's page of one request shows.
    struct RequestPage {
        ServisTalebi talep;
        std::optional<Employee> customer;
        std::optional<Employee> technician;
        // Only equipment of the request's own customer.
        std::optional<Ekipman> equipment;
        // In id order.
        QList<ServisParcaKullanimi> parts;
        // By name.
        QList<StokMalzeme> materials;
    };
    // The editor's choices.
    struct EditorChoices {
        QList<Employee> people;
        QList<ServisChecklistSablonu> templates;
        // The customer's equipment; empty without a customer.
        QList<Ekipman> equipment;
    };

    static QCoro::Task<Board> board();
    // None when the request is gone.
    static QCoro::Task<std::optional<RequestPage>> page(qint64 id);
    // Every person of this machine, by full name: the technicians to choose from.
    static QCoro::Task<QList<Employee>> people();
    // The books a completion may take its cash into.
    static QCoro::Task<QList<CashBook>> cashBooks();
    static QCoro::Task<EditorChoices> editorChoices(std::optional<qint64> customerId);
    static QCoro::Task<QList<Ekipman>> equipmentOf(qint64 customerId);
    // The latest completion on the equipment in the last 30 days, leaving out `excludeId`.
    static QCoro::Task<std::optional<ServisTalebi>> recentRepair(qint64 ekipmanId,
                                                                 std::optional<qint64> excludeId);
    static QCoro::Task<QList<ServisChecklistSablonu>> checklistTemplates();

    // A new request, or the editor's changes to `loaded`, which keep whatever was stored since
    // the editor opened it; yields the row as written.
    static QCoro::Task<ServisTalebi> saveRequest(std::optional<ServisTalebi> loaded,
                                                 ServisTalebi edited);
    // The list's bulk changes; each yields how many requests changed.
    static QCoro::Task<int> assignTeknisyen(QList<qint64> ids, qint64 teknisyenId);
    static QCoro::Task<int> changeOncelik(QList<qint64> ids, ServisOnceligi oncelik);

    // The office page's steps, each on the stored row; one that the stored row no longer allows
    // (another user or the technician moved the request on) fails with MovedOnError.
    static QCoro::Task<ServisTalebiWrites::DurumChange> changeDurum(
        qint64 id, ServisDurumu target, std::optional<qint64> teknisyenId);
    static QCoro::Task<> sendQuote(qint64 id, double amount);
    static QCoro::Task<> decideQuote(qint64 id, bool accepted);
    // `done`: the item's state the user asked for, the one it saw turned.
    static QCoro::Task<> toggleChecklistItem(qint64 id, int index, bool done);
    static QCoro::Task<> setMemnuniyet(qint64 id, int score);
    // Stores the photo file (`extension` with its dot, or empty) and adds it to the request;
    // a request that cannot take it leaves no file behind.
    static QCoro::Task<> addPhoto(qint64 id, QByteArray bytes, QString extension);
    static QCoro::Task<> removePhoto(qint64 id, QString path);
    // Stores the customer's signature with its time; none clears it.
    static QCoro::Task<> setSignature(qint64 id, std::optional<QByteArray> png);
    // A part of an open request; one completed or cancelled meanwhile is refused.
    static QCoro::Task<ServisParcaKullanimi> addPart(ServisParcaKullanimi part);
    static QCoro::Task<> removePart(qint64 id, qint64 partId);
    // Bills the request in one transaction (state, stock exits, cash or the customer's debt),
    // logs "Teknik Servis tamamlandı" and starts the customer's mail without waiting for it.
    // False when the request was completed or cancelled already, so nothing was billed.
    static QCoro::Task<bool> complete(qint64 id, std::optional<qint64> cashBookId,
                                      SatisOdemeTuru odemeTuru, double iscilikUcreti);

    // The checklist templates, this machine's own everywhere.
    static QCoro::Task<ServisChecklistSablonu> saveTemplate(ServisChecklistSablonu sablon);
    static QCoro::Task<> deleteTemplate(qint64 id);

    // The technician's task view, through the data repository: the office's materials, a state
    // (a note replaces the stored one, none keeps it), a part and a photo.
    static QCoro::Task<QList<StokMalzeme>> officeMaterials();
    static QCoro::Task<> technicianSetDurum(qint64 id, ServisDurumu durum,
                                            std::optional<QString> note);
    static QCoro::Task<> technicianAddPart(qint64 id, qint64 malzemeId, double miktar);
    static QCoro::Task<> technicianAddPhoto(qint64 id, QByteArray bytes, QString extension);

    // What the service form prints beside the request: the names the page resolved, and the
    // photo and signature files as this machine reads them.
    struct FormInput {
        ServisTalebi talep;
        QString device;
        QString customer;
        std::optional<QString> technician;
        QList<ServisParcaKullanimi> parts;
        QHash<qint64, StokMalzeme> materials;
        QStringList photoFiles;
        QString signatureFile;
    };
    // The service form saved as "<servisNo>_Servis_Formu.pdf" in the tools folder; its photos
    // take seconds to read and scale, so it is laid out and written off the window's thread.
    static QCoro::Task<SavedPdf> saveServisFormu(FormInput input);
};
