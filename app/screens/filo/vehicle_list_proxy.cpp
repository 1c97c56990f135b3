/*
 * Narrows the vehicle list to one kind, or to none in particular, and orders it by name or
 * inspection date.
 */
#include "screens/filo/vehicle_list_proxy.h"

const QStringList& VehicleListProxy::sortLabels()
{
    // The labels follow the order of Sort, since compare() matches the chosen index against
    // byInspection, which is 1.
    static const QStringList labels{QStringLiteral("İsme göre (varsayılan)"),
                                    QStringLiteral("Muayeneye göre (yakın önce)")};
    return labels;
}

void VehicleListProxy::setTypeFilter(std::optional<VehicleType> type)
{
    m_type = type;
    invalidateFilter();
}

bool VehicleListProxy::accepts(const Vehicle& vehicle) const
{
    return !m_type || vehicle.type == *m_type;
}

int VehicleListProxy::compare(const Vehicle& a, const Vehicle& b) const
{
    if (sortIndex() == byInspection) {
        return order(a.inspectionExpiry.value_or(kUndated), b.inspectionExpiry.value_or(kUndated));
    }
    return a.name.compare(b.name);
}
