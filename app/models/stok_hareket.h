#pragma once

#include <QString>

#include <optional>

#include "models/record_fields.h"

// Direction of a stock movement; stored by index, and SQL compares the index (exit = 1).
enum class StokHareketTuru { giris, cikis };
constexpr int kStokHareketTuruCount = 2;

// One movement of a material into or out of stock (table `stok_hareketleri`). `miktar` is
// always positive; the direction is `tur`.
class StokHareket {
public:
    StokHareket() = default;
    StokHareket(qint64 malzemeId, qint64 ts, StokHareketTuru tur, double miktar, QString note);

    std::optional<qint64> id;
    qint64 malzemeId = 0;
    qint64 ts = 0;
    StokHareketTuru tur = StokHareketTuru::giris;
    double miktar = 0;
    std::optional<qint64> projectId;
    QString note;
    std::optional<double> unitCost;
    std::optional<qint64> satisId;
    std::optional<qint64> servisTalebiId;
    qint64 createdAt = 0;

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<StokHareket>& fields();
    static StokHareket fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const StokHareket& other) const = default;
};
