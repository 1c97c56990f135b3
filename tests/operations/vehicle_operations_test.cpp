/*
 * Runs vehicles and their maintenance log through VehicleOperations: rewriting, deletion together
 * with the log, log order, and the driver rule on a client. The helpers stored and entry save
 * through the operations themselves and hand back the stored record, whose id the later calls
 * need.
 */
#include <gtest/gtest.h>

#include "data/task_result.h"
#include "models/user_role.h"
#include "operations/operations_fixture.h"
#include "operations/vehicle_operations.h"

namespace {

class VehicleOperationsTest : public OperationsFixture {
protected:
    // Because this goes through save, the client rule applies to it as well: the last test calls
    // it with driver 777 after becomeClient.
    static Vehicle stored(const QString& name, std::optional<qint64> driver = std::nullopt)
    {
        Vehicle vehicle(name);
        vehicle.assignedDriverId = driver;
        return valueOf(VehicleOperations::save(vehicle));
    }
    static AracBakim entry(qint64 vehicleId, const QString& type, qint64 date)
    {
        return valueOf(VehicleOperations::addBakim(AracBakim(vehicleId, date, type, 100)));
    }
};

TEST_F(VehicleOperationsTest, AVehicleIsStoredRewrittenAndDeletedWithItsLog)
{
    Vehicle truck = stored(QStringLiteral("34 ABC 123"));
    ASSERT_TRUE(truck.id.has_value());
    const Vehicle other = stored(QStringLiteral("06 XY 9"));
    entry(*truck.id, QStringLiteral("Yağ"), 1000);
    entry(*other.id, QStringLiteral("Lastik"), 1000);
    truck.brandModel = QStringLiteral("Ford");
    valueOf(VehicleOperations::save(truck));
    // A second save with the same id changes the row in place, so the count below stays at two
    // vehicles.
    EXPECT_EQ(valueOf(VehicleOperations::vehicle(*truck.id))->brandModel, QStringLiteral("Ford"));
    EXPECT_EQ(count(QStringLiteral("vehicles")), 2);

    valueOf(VehicleOperations::deleteVehicle(*truck.id));
    // Reading a vehicle that is gone succeeds with an empty optional; it is not a failure.
    EXPECT_FALSE(valueOf(VehicleOperations::vehicle(*truck.id)).has_value());
    EXPECT_TRUE(valueOf(VehicleOperations::bakimlar(*truck.id)).isEmpty());
    EXPECT_EQ(valueOf(VehicleOperations::bakimlar(*other.id)).size(), 1);
}

TEST_F(VehicleOperationsTest, TheLogIsNewestFirstThenByLatestEntry)
{
    const qint64 id = *stored(QStringLiteral("34 ABC 123")).id;
    entry(id, QStringLiteral("Eski"), 1000);
    // Both entries carry date 5000, so the date cannot order them and the one stored later comes
    // first. Eski, with date 1000, ends up last.
    entry(id, QStringLiteral("Aynı gün 1"), 5000);
    entry(id, QStringLiteral("Aynı gün 2"), 5000);
    QStringList kinds;
    for (const AracBakim& bakim : valueOf(VehicleOperations::bakimlar(id))) {
        kinds.append(bakim.type);
    }
    EXPECT_EQ(kinds, (QStringList{"Aynı gün 2", "Aynı gün 1", "Eski"}));
}

// An edit saved after another page deleted the vehicle is a failure, not a quiet success.
TEST_F(VehicleOperationsTest, RewritingADeletedVehicleFails)
{
    const Vehicle truck = stored(QStringLiteral("34 ABC 123"));
    valueOf(VehicleOperations::deleteVehicle(*truck.id));
    EXPECT_EQ(failureOf(VehicleOperations::save(truck)),
              QStringLiteral("Kayıt bulunamadı; silinmiş olabilir."));
    // The failed save must not bring the vehicle back as a new row either.
    EXPECT_EQ(count(QStringLiteral("vehicles")), 0);
}

// On a client the persons are the office's: a local vehicle never takes one of their ids, and
// the driver it had stays.
TEST_F(VehicleOperationsTest, AClientStoresNoDriverAndKeepsAStoredOne)
{
    // The driver is stored and assigned before the switch to a client, as afterwards a save no
    // longer takes a driver id.
    const qint64 driver = person(QStringLiteral("Mehmet Usta"), QStringLiteral("calisan"));
    Vehicle kept = stored(QStringLiteral("34 ABC 123"), driver);
    becomeClient(UserRole::patron);

    const Vehicle fresh = stored(QStringLiteral("06 XY 9"), 777);
    EXPECT_FALSE(valueOf(VehicleOperations::vehicle(*fresh.id))->assignedDriverId.has_value());

    // One save carries a driver that is ignored and a note that is kept: the save succeeds, the
    // row keeps its old driver and takes the new note.
    kept.assignedDriverId = 777;
    kept.note = QStringLiteral("İstemciden");
    valueOf(VehicleOperations::save(kept));
    const Vehicle after = *valueOf(VehicleOperations::vehicle(*kept.id));
    EXPECT_EQ(after.assignedDriverId, driver);
    EXPECT_EQ(after.note, QStringLiteral("İstemciden"));
    // The fleet itself is this machine's on a client too.
    EXPECT_EQ(valueOf(VehicleOperations::vehicles()).size(), 2);
}

}  // namespace
