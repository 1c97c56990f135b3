#pragma once

#include <QString>

#include <optional>

#include "models/record_fields.h"

// A wage advance paid to a person (table `advances`); it counts against the pay of the month
// its day falls in.
class Advance {
public:
    Advance() = default;
    Advance(qint64 employeeId, qint64 ymd, double amount, QString note = {})
        : employeeId(employeeId), ymd(ymd), amount(amount), note(std::move(note))
    {}

    std::optional<qint64> id;
    qint64 employeeId = 0;  // required
    qint64 ymd = 0;         // required
    double amount = 0;
    QString note;

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<Advance>& fields();
    static Advance fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const Advance& other) const = default;
};
