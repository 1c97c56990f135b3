#pragma once

#include <QString>

#include <optional>

#include "models/business_type.h"
#include "models/record_fields.h"

// A reusable set of budget material lines and unit-price items for a sector (table
// `proje_sablonlari`). Applying it copies its lines into a project; no link is kept.
class ProjeSablonu {
public:
    ProjeSablonu() = default;
    ProjeSablonu(QString ad, BusinessType businessType, QString note = {});

    std::optional<qint64> id;
    QString ad;
    // Stored by name; a text that is no sector's exact name reads as `insaat`, the column's
    // default.
    BusinessType businessType = BusinessType::insaat;
    QString note;
    qint64 createdAt = 0;

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<ProjeSablonu>& fields();
    static ProjeSablonu fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const ProjeSablonu& other) const = default;
};
