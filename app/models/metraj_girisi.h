#pragma once

#include <optional>

#include "models/record_fields.h"

// The cumulative quantity of one unit-price item measured up to one progress payment (table
// `metraj_girisleri`). A payment's entries are only ever replaced as a whole, so there is no
// creation time.
class MetrajGirisi {
public:
    MetrajGirisi() = default;
    MetrajGirisi(qint64 hakedisId, qint64 pozKalemiId, double cumulativeQuantity)
        : hakedisId(hakedisId), pozKalemiId(pozKalemiId), cumulativeQuantity(cumulativeQuantity)
    {}

    std::optional<qint64> id;
    qint64 hakedisId = 0;    // required
    qint64 pozKalemiId = 0;  // required
    double cumulativeQuantity = 0;

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<MetrajGirisi>& fields();
    static MetrajGirisi fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const MetrajGirisi& other) const = default;
};
