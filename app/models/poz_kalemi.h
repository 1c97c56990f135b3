#pragma once

#include <QString>

#include <optional>

#include "models/record_fields.h"

// One unit-price item of a project's bill of quantities (table `poz_kalemleri`). Items are
// listed by `sira`, then `id`.
class PozKalemi {
public:
    PozKalemi() = default;
    PozKalemi(qint64 projectId, qint64 sira, QString description, QString unit,
              double contractQuantity, double unitPrice, QString kod = {});

    std::optional<qint64> id;
    qint64 projectId = 0;
    qint64 sira = 0;
    QString kod;
    QString description;
    QString unit;
    double contractQuantity = 0;
    double unitPrice = 0;
    qint64 createdAt = 0;

    double contractTotal() const { return contractQuantity * unitPrice; }

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<PozKalemi>& fields();
    static PozKalemi fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const PozKalemi& other) const = default;
};
