#pragma once

#include <QString>

#include <optional>

#include "models/record_fields.h"

// A piece of customer equipment that service requests refer to (table `ekipmanlar`).
class Ekipman {
public:
    // `createdAt` is the time of construction.
    explicit Ekipman(qint64 customerId = 0, QString name = {});

    std::optional<qint64> id;
    qint64 customerId = 0;
    QString name;
    QString serialNo;
    std::optional<qint64> kurulumTarihi;
    std::optional<qint64> garantiBitis;
    // None: no periodic maintenance.
    std::optional<qint64> bakimPeriyoduGun;
    QString note;
    qint64 createdAt = 0;

    // True while `nowMs` is strictly before the end of the warranty; false without one.
    bool garantiGecerli(qint64 nowMs) const;
    bool garantiGecerli() const;

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<Ekipman>& fields();
    static Ekipman fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const Ekipman& other) const = default;

private:
    struct Blank {};
    explicit Ekipman(Blank) {}
};
