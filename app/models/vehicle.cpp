/*
 * Converts vehicle records to and from stored maps through the one column table in fields(), so
 * that a column added there is both read and written.
 */
#include "models/vehicle.h"

#include "utils/clock.h"

QString vehicleTypeLabel(VehicleType type)
{
    return type == VehicleType::makine ? QStringLiteral("Makine") : QStringLiteral("Araç");
}

Vehicle::Vehicle(QString name_, VehicleType type_)
    : name(std::move(name_)), type(type_), createdAt(Clock::nowMs())
{}

const RecordFields<Vehicle>& Vehicle::fields()
{
    using F = RecordFields<Vehicle>;
    // Built on the first call and shared from then on, so the returned reference stays valid after
    // the call.
    static const F table(QStringLiteral("vehicles"),
                         {
                             F::id(),
                             F::text("name", &Vehicle::name),
                             F::enumeration<&Vehicle::type>("type", kVehicleTypeCount),
                             F::text("brandModel", &Vehicle::brandModel),
                             F::optionalInteger("assignedDriverId", &Vehicle::assignedDriverId),
                             F::optionalInteger("assignedProjectId", &Vehicle::assignedProjectId),
                             F::optionalTimeStamp("inspectionExpiry", &Vehicle::inspectionExpiry),
                             F::optionalTimeStamp("insuranceExpiry", &Vehicle::insuranceExpiry),
                             F::text("note", &Vehicle::note),
                             F::timeStamp("createdAt", &Vehicle::createdAt),
                         });
    return table;
}

Vehicle Vehicle::fromMap(const MapReader& map)
{
    // The blank constructor skips the clock, so createdAt starts at 0 instead of the time of
    // loading until the table fills it in.
    Vehicle vehicle{Blank{}};
    fields().read(map, vehicle);
    return vehicle;
}

RecordMap Vehicle::toMap() const
{
    return fields().write(*this);
}
