#pragma once

#include <QList>

#include <optional>

#include <QCoroTask>

#include "models/arac_bakim.h"
#include "models/project.h"
#include "models/vehicle.h"

// The firm's vehicles and machines with their maintenance log. Always this machine's database,
// on a client too: its fleet is its own. The drivers are persons, which a client shows from the
// office; there a vehicle never takes a driver, and a stored one stays as it is.
class VehicleOperations {
public:
    // By kind, then name.
    static QCoro::Task<QList<Vehicle>> vehicles();
    // None when it is gone.
    static QCoro::Task<std::optional<Vehicle>> vehicle(qint64 id);
    // This machine's projects, by status, then name: the editor's choice.
    static QCoro::Task<QList<Project>> projects();

    // Stores a new vehicle (no id) or rewrites a stored one; yields it with its id.
    static QCoro::Task<Vehicle> save(Vehicle vehicle);
    // The vehicle with its maintenance log, in one transaction.
    static QCoro::Task<> deleteVehicle(qint64 id);

    // Newest first.
    static QCoro::Task<QList<AracBakim>> bakimlar(qint64 vehicleId);
    static QCoro::Task<AracBakim> addBakim(AracBakim bakim);
    static QCoro::Task<> deleteBakim(qint64 id);
};
