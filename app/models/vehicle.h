#pragma once

#include <QString>

#include <optional>

#include "models/record_fields.h"

// Stored by index; the vehicle list sorts by it, then by name.
enum class VehicleType { arac, makine };
constexpr int kVehicleTypeCount = 2;
QString vehicleTypeLabel(VehicleType type);

// A vehicle or machine of the firm (table `vehicles`) with the expiry dates of its papers.
class Vehicle {
public:
    // `createdAt` is the time of construction.
    explicit Vehicle(QString name = {}, VehicleType type = VehicleType::arac);

    std::optional<qint64> id;
    QString name;
    VehicleType type = VehicleType::arac;
    QString brandModel;
    std::optional<qint64> assignedDriverId;
    std::optional<qint64> assignedProjectId;
    std::optional<qint64> inspectionExpiry;
    std::optional<qint64> insuranceExpiry;
    QString note;
    qint64 createdAt = 0;

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<Vehicle>& fields();
    static Vehicle fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const Vehicle& other) const = default;

private:
    struct Blank {};
    explicit Vehicle(Blank) {}
};
