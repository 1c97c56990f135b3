#include "operations/vehicle_operations.h"

#include "data/reader_reads.h"
#include "db/database_helper.h"
#include "operations/client_offers.h"

namespace {

ServisQueries& fleetQueries()
{
    return DatabaseHelper::instance().service();
}

}  // namespace

QCoro::Task<QList<Vehicle>> VehicleOperations::vehicles()
{
    co_return fleetQueries().getVehicles();
}

QCoro::Task<std::optional<Vehicle>> VehicleOperations::vehicle(qint64 id)
{
    co_return fleetQueries().getVehicle(id);
}

QCoro::Task<QList<Project>> VehicleOperations::projects()
{
    return ReaderReads::projects();
}

QCoro::Task<Vehicle> VehicleOperations::save(Vehicle vehicle)
{
    // A client knows only the office's persons: their ids never land in this machine's file.
    const bool drivers = ClientOffers::offers(QStringLiteral("filo.surucu"));
    if (vehicle.id) {
        DatabaseHelper& db = DatabaseHelper::instance();
        const DataChangeHub::Scope scope(db.changes());
        // The stored driver is read and written back in one transaction, so a driver set
        // meanwhile on this machine is not overwritten with an older one.
        SqlTransaction transaction(db.database());
        if (!drivers) {
            const std::optional<Vehicle> stored = fleetQueries().getVehicle(*vehicle.id);
            vehicle.assignedDriverId = stored ? stored->assignedDriverId : std::nullopt;
        }
        fleetQueries().updateVehicle(vehicle);
        transaction.commit();
        co_return vehicle;
    }
    if (!drivers) {
        vehicle.assignedDriverId.reset();
    }
    co_return fleetQueries().insertVehicle(vehicle);
}

QCoro::Task<> VehicleOperations::deleteVehicle(qint64 id)
{
    fleetQueries().deleteVehicle(id);
    co_return;
}

QCoro::Task<QList<AracBakim>> VehicleOperations::bakimlar(qint64 vehicleId)
{
    co_return fleetQueries().getAracBakimlari(vehicleId);
}

QCoro::Task<AracBakim> VehicleOperations::addBakim(AracBakim bakim)
{
    co_return fleetQueries().insertAracBakim(bakim);
}

QCoro::Task<> VehicleOperations::deleteBakim(qint64 id)
{
    fleetQueries().deleteAracBakim(id);
    co_return;
}
