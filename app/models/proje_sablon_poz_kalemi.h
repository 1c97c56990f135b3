#pragma once

#include <QString>

#include <optional>

#include "models/record_fields.h"

// One unit-price item of a project template (table `proje_sablon_poz_kalemleri`), listed by
// `sira`, then `id`.
class ProjeSablonPozKalemi {
public:
    ProjeSablonPozKalemi() = default;
    ProjeSablonPozKalemi(qint64 sablonId, qint64 sira, QString kod, QString description,
                         QString unit, double contractQuantity, double unitPrice);

    std::optional<qint64> id;
    qint64 sablonId = 0;  // required
    qint64 sira = 0;
    QString kod;
    QString description;
    QString unit;
    double contractQuantity = 0;
    double unitPrice = 0;
    qint64 createdAt = 0;

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<ProjeSablonPozKalemi>& fields();
    static ProjeSablonPozKalemi fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const ProjeSablonPozKalemi& other) const = default;
};
