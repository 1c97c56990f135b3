#pragma once

#include <optional>

#include "models/record_fields.h"

// One line of a quick sale (table `satis_kalemleri`). Lines are written by the sale and never
// read back, so they have only the row form.
class SatisKalemi {
public:
    // `createdAt` is the time the line is made.
    SatisKalemi(qint64 malzemeId, double miktar, double birimFiyat);

    std::optional<qint64> id;  // always absent: a line is never read back
    qint64 satisId = 0;        // 0 until the sale is stored
    qint64 malzemeId = 0;
    double miktar = 0;
    double birimFiyat = 0;
    qint64 createdAt = 0;

    // The fields in order, with their table; toMap writes them.
    static const RecordFields<SatisKalemi>& fields();
    // The row: id (null), satisId, malzemeId, miktar, birimFiyat, createdAt.
    RecordMap toMap() const;

    bool operator==(const SatisKalemi& other) const = default;
};
