#pragma once

#include <QString>

#include <optional>

#include "models/map_reader.h"
#include "models/record_map.h"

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

    static PozKalemi fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const PozKalemi& other) const = default;
};
