#pragma once

#include <QString>

#include <optional>

#include "models/record_fields.h"

// One material line of a project template (table `proje_sablon_kalemleri`): a budget line
// with its template in place of its project.
class ProjeSablonKalemi {
public:
    ProjeSablonKalemi() = default;
    ProjeSablonKalemi(qint64 sablonId, std::optional<qint64> stokMalzemeId, QString description,
                      QString unit, double miktar, double birimMaliyet);

    std::optional<qint64> id;
    qint64 sablonId = 0;  // required
    std::optional<qint64> stokMalzemeId;
    QString description;
    QString unit;
    double miktar = 0;
    double birimMaliyet = 0;
    qint64 createdAt = 0;

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<ProjeSablonKalemi>& fields();
    static ProjeSablonKalemi fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const ProjeSablonKalemi& other) const = default;
};
