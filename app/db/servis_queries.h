#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

#include "models/arac_bakim.h"
#include "models/ekipman.h"
#include "models/satis.h"
#include "models/servis_checklist_sablonu.h"
#include "models/servis_parca_kullanimi.h"
#include "models/servis_talebi.h"
#include "models/vehicle.h"

class DatabaseHelper;

// The technical service: requests with their parts and checklist templates, the customers'
// equipment, and the firm's vehicles and machines with their maintenance log.
class ServisQueries {
public:
    explicit ServisQueries(DatabaseHelper& helper) : m_helper(helper) {}
    ServisQueries(const ServisQueries&) = delete;
    ServisQueries& operator=(const ServisQueries&) = delete;

    // What a completion did: the request as read before it, and the total it booked.
    struct Completion {
        ServisTalebi talep;
        double total = 0;
    };

    // Newest first.
    QList<ServisTalebi> getServisTalepleri();
    std::optional<ServisTalebi> getServisTalebi(qint64 id);
    QList<ServisTalebi> getServisTalepleriForEkipman(qint64 ekipmanId);
    ServisTalebi insertServisTalebi(ServisTalebi talep);
    void updateServisTalebi(const ServisTalebi& talep);

    // Closes the request in one transaction: the state, one stock exit per part, the cash
    // income (nakit) or the customer's debt (veresiye), and the completion fields; then logs
    // "Teknik Servis tamamlandı". A missing request fails with RecordGoneError; one that is
    // tamamlandi or iptal, or one already billed, is left alone and yields none. Cash without a
    // book is refused before anything is written. The amounts are the caller's to validate.
    std::optional<Completion> tamamlaServisTalebi(qint64 id, std::optional<qint64> cashBookId,
                                                  SatisOdemeTuru odemeTuru, double iscilikUcreti);
    // Only a request still beklemede takes the quote; its answer goes back to bekliyor. These
    // two fail with RecordGoneError for a missing request and with MovedOnError for one whose
    // state no longer allows the step.
    void servisTeklifGonder(qint64 id, double tutar);
    // Only a quote that awaits an answer takes one; a refusal also cancels the request.
    void servisTeklifKarari(qint64 id, bool accepted);

    // In id order.
    QList<ServisParcaKullanimi> getServisParcaKullanimlari(qint64 servisTalebiId);
    QList<ServisParcaKullanimi> getAllServisParcaKullanimlari();
    ServisParcaKullanimi insertServisParcaKullanimi(ServisParcaKullanimi part);
    // Changes no stock: stock moves only at completion.
    void deleteServisParcaKullanimi(qint64 id);

    // By name.
    QList<ServisChecklistSablonu> getServisChecklistSablonlari();
    ServisChecklistSablonu insertServisChecklistSablonu(ServisChecklistSablonu sablon);
    void updateServisChecklistSablonu(const ServisChecklistSablonu& sablon);
    void deleteServisChecklistSablonu(qint64 id);
    // Inserts each starter whose name (exactly) no stored template bears yet; a template of
    // that name is never overwritten.
    void seedChecklistTemplates(const QList<ServisChecklistSablonu>& starters);

    // By name.
    QList<Ekipman> getAllEkipmanlar();
    QList<Ekipman> getEkipmanlarForCustomer(qint64 customerId);
    // Person id → full name of every person who owns a piece; the other persons are not read.
    QHash<qint64, QString> getEkipmanOwnerNames();
    std::optional<Ekipman> getEkipman(qint64 id);
    Ekipman insertEkipman(Ekipman ekipman);
    void updateEkipman(const Ekipman& ekipman);
    // The requests that name it stay as they are.
    void deleteEkipman(qint64 id);

    // By type, then name.
    QList<Vehicle> getVehicles();
    std::optional<Vehicle> getVehicle(qint64 id);
    Vehicle insertVehicle(Vehicle vehicle);
    int updateVehicle(const Vehicle& vehicle);
    // The vehicle with its maintenance log, in one transaction.
    void deleteVehicle(qint64 id);
    // Newest first.
    QList<AracBakim> getAracBakimlari(qint64 vehicleId);
    AracBakim insertAracBakim(AracBakim bakim);
    void deleteAracBakim(qint64 id);

private:
    // Runs a state-guarded change of request `id`; when it changes nothing, fails with
    // RecordGoneError for a request that is gone and with MovedOnError for one that moved on.
    void changeGuarded(qint64 id, const QString& sql, const QVariantList& args);

    DatabaseHelper& m_helper;
};
