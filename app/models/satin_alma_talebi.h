#pragma once

#include <QString>

#include <optional>

#include "models/record_fields.h"

// State of a purchase request, set by hand; stored by index, values are only ever appended.
enum class SatinAlmaDurumu { talep, teklif, siparis, teslim, tamamlandi, iptal };
inline constexpr int kSatinAlmaDurumuCount = 6;
// "Talep Edildi", "Teklif Alındı", "Sipariş Verildi", "Teslim Alındı", "Tamamlandı", "İptal".
QString satinAlmaDurumuLabel(SatinAlmaDurumu durum);

// A request for a material, followed from request to delivery (table `satin_alma_talepleri`).
class SatinAlmaTalebi {
public:
    SatinAlmaTalebi();
    SatinAlmaTalebi(QString malzemeAdi, double miktar, QString birim);

    std::optional<qint64> id;
    QString malzemeAdi;
    std::optional<qint64> malzemeId;
    double miktar = 0;
    QString birim;
    std::optional<qint64> projectId;
    SatinAlmaDurumu durum = SatinAlmaDurumu::talep;
    std::optional<qint64> supplierId;
    // Offered or agreed; supplier price comparisons read it.
    std::optional<double> unitPrice;
    std::optional<qint64> expectedDeliveryDate;
    std::optional<qint64> alisFaturasiId;
    QString requestedBy;
    QString note;
    qint64 createdAt = 0;

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<SatinAlmaTalebi>& fields();
    static SatinAlmaTalebi fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const SatinAlmaTalebi& other) const = default;
};
