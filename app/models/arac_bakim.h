#pragma once

#include <QString>

#include <optional>

#include "models/record_fields.h"

// One maintenance entry of a vehicle (table `arac_bakimlari`). `type` is free text (an oil
// change, say), unlike the vehicle's own `type`.
class AracBakim {
public:
    // `createdAt` is the time of construction.
    explicit AracBakim(qint64 vehicleId = 0, qint64 date = 0, QString type = {}, double cost = 0);

    std::optional<qint64> id;
    qint64 vehicleId = 0;
    qint64 date = 0;
    QString type;
    double cost = 0;
    std::optional<double> km;  // none: no odometer reading, never 0
    QString note;
    qint64 createdAt = 0;

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<AracBakim>& fields();
    static AracBakim fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const AracBakim& other) const = default;

private:
    struct Blank {};
    explicit AracBakim(Blank) {}
};
