/*
 * Picks a vehicle's symbol from its type and one warning colour from its two expiry dates.
 */
#include "screens/filo/vehicle_style.h"

#include "widgets/expiry_color.h"

namespace VehicleStyle {

QString icon(VehicleType type)
{
    return type == VehicleType::makine ? QStringLiteral("construction")
                                       : QStringLiteral("local_shipping");
}

std::optional<QColor> statusColor(const Vehicle& vehicle)
{
    const std::optional<QColor> inspection = expiryColor(vehicle.inspectionExpiry);
    const std::optional<QColor> insurance = expiryColor(vehicle.insuranceExpiry);
    // Red is tried against both dates before amber, so an amber inspection with a red insurance
    // gives red.
    for (const QColor& rank : {ExpiryColors::kExpired, ExpiryColors::kDueSoon}) {
        if (inspection == rank || insurance == rank) {
            return rank;
        }
    }
    return std::nullopt;
}

}  // namespace VehicleStyle
