#pragma once

#include <QString>

#include <optional>

#include "models/record_fields.h"
#include "utils/money.h"

// One line of a quote (table `teklif_kalemleri`).
class TeklifKalemi {
public:
    TeklifKalemi() = default;
    TeklifKalemi(qint64 teklifId, qint64 sira, QString description, QString unit, double quantity,
                 double unitPrice);

    std::optional<qint64> id;
    qint64 teklifId = 0;
    qint64 sira = 0;
    QString description;
    QString unit;
    double quantity = 0;
    double unitPrice = 0;
    qint64 createdAt = 0;

    // quantity × unit price in whole kuruş, rounded once.
    qint64 amountKurus() const { return Money::lineKurus(quantity, unitPrice); }

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<TeklifKalemi>& fields();
    static TeklifKalemi fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const TeklifKalemi& other) const = default;
};
