#pragma once

#include <QString>

#include <optional>

#include "models/record_fields.h"

// One progress payment of a project (table `hakedisler`). For a payment measured on
// unit-price items, `amount` is the sum over the items of the quantity done since the previous
// payment (never below 0) times the unit price.
class Hakedis {
public:
    Hakedis() = default;
    Hakedis(qint64 projectId, qint64 date, double amount, QString note = {});

    std::optional<qint64> id;
    qint64 projectId = 0;  // required
    qint64 date = 0;
    double amount = 0;
    QString note;
    qint64 createdAt = 0;

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<Hakedis>& fields();
    static Hakedis fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const Hakedis& other) const = default;
};
