#pragma once

#include <QColor>
#include <QString>

#include <optional>

#include "models/vehicle.h"

// How a vehicle shows: its kind's symbol and the colour of its papers.
namespace VehicleStyle {

// The badge and the kind label without a status colour.
inline const QColor kBlueGrey = QColor(55, 71, 79);

// A truck for a vehicle, a construction sign for a machine.
QString icon(VehicleType type);
// The more urgent of the inspection's and the insurance's colours: red before amber. The
// green of a date far ahead counts as none, as does no date at all.
std::optional<QColor> statusColor(const Vehicle& vehicle);

}  // namespace VehicleStyle
