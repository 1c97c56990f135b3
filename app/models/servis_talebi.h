#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "models/checklist_item.h"
#include "models/record_fields.h"
#include "models/satis.h"

// State of a service request, stored by index; SQL compares 3 (tamamlandi) and 4 (iptal).
// `sahaTamamlandi` came last, so the order is not the order of the work.
enum class ServisDurumu { beklemede, atandi, devamEdiyor, tamamlandi, iptal, sahaTamamlandi };
constexpr int kServisDurumuCount = 6;
QString servisDurumuLabel(ServisDurumu durum);
// The state's name as the network carries it: "devamEdiyor", "sahaTamamlandi", ...
QString servisDurumuName(ServisDurumu durum);

enum class ServisOnceligi { normal, acil };
constexpr int kServisOnceligiCount = 2;
QString servisOnceligiLabel(ServisOnceligi oncelik);

// The customer's answer to a quote; a request without a sent quote has none.
enum class ServisOnayDurumu { bekliyor, onaylandi, reddedildi };
constexpr int kServisOnayDurumuCount = 3;

// One customer job of the technical service (table `servis_talepleri`). The completion
// fills `tamamlanmaTs`, `iscilikUcreti`, `odemeTuru`, `cashBookId` and one of `cashEntryId`
// or `cariHareketId`.
class ServisTalebi {
public:
    // `olusturmaTs` and `createdAt` are the time of construction.
    explicit ServisTalebi(qint64 customerId = 0);

    std::optional<qint64> id;
    qint64 customerId = 0;
    std::optional<qint64> ekipmanId;
    QString cihazAciklama;
    QString sikayet;
    ServisDurumu durum = ServisDurumu::beklemede;
    ServisOnceligi oncelik = ServisOnceligi::normal;
    QStringList photos;
    QList<ChecklistItem> checklist;
    QStringList etiketler;
    std::optional<double> teklifTutari;
    std::optional<ServisOnayDurumu> onayDurumu;
    std::optional<qint64> teknisyenId;
    qint64 olusturmaTs = 0;
    std::optional<qint64> tamamlanmaTs;
    double iscilikUcreti = 0;
    std::optional<SatisOdemeTuru> odemeTuru;
    std::optional<qint64> cashBookId;
    std::optional<qint64> cashEntryId;
    std::optional<qint64> cariHareketId;
    std::optional<QString> imzaPath;
    std::optional<qint64> imzaTs;
    std::optional<qint64> memnuniyetPuani;
    std::optional<qint64> planlanmaTs;
    QString note;
    qint64 createdAt = 0;

    QDateTime olusturmaTarihi() const { return QDateTime::fromMSecsSinceEpoch(olusturmaTs); }
    // "SRV-2025-000042": the local year of opening and the id (0 before it is stored).
    QString servisNo() const;
    // The device as lists name it: the linked equipment's name in `equipmentNames` ("Ekipman"
    // when it is not there), else describedDevice().
    QString deviceText(const QHash<qint64, QString>& equipmentNames = {}) const;
    // The device as typed on the request, or "Cihaz belirtilmedi".
    QString describedDevice() const;

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<ServisTalebi>& fields();
    static ServisTalebi fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const ServisTalebi& other) const = default;

private:
    struct Blank {};
    explicit ServisTalebi(Blank) {}
};
