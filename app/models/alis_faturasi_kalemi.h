#pragma once

#include <QString>

#include <optional>

#include "models/record_fields.h"

// One line of a purchase invoice (table `alis_faturasi_kalemleri`). A line that names a
// material keeps that material's cost price current.
class AlisFaturasiKalemi {
public:
    AlisFaturasiKalemi() = default;
    AlisFaturasiKalemi(qint64 alisFaturasiId, QString description, double miktar,
                       double birimFiyat);

    std::optional<qint64> id;
    qint64 alisFaturasiId = 0;
    std::optional<qint64> stokMalzemeId;
    QString description;
    QString unit;
    double miktar = 0;
    double birimFiyat = 0;
    qint64 createdAt = 0;

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<AlisFaturasiKalemi>& fields();
    static AlisFaturasiKalemi fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const AlisFaturasiKalemi& other) const = default;
};
