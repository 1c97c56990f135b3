#include "screens/filo/vehicle_list_proxy.h"

#include "widgets/record_table_model.h"

const QStringList& VehicleListProxy::sortLabels()
{
    static const QStringList labels{QStringLiteral("İsme göre (varsayılan)"),
                                    QStringLiteral("Muayeneye göre (yakın önce)")};
    return labels;
}

VehicleListProxy::VehicleListProxy(RecordTableModel<Vehicle>* source, QObject* parent)
    : QSortFilterProxyModel(parent), m_source(source)
{
    setSourceModel(source);
    setDynamicSortFilter(true);
    sort(0);
}

void VehicleListProxy::setTypeFilter(std::optional<VehicleType> type)
{
    m_type = type;
    invalidateFilter();
}

void VehicleListProxy::setSortIndex(int index)
{
    m_sort = index;
    invalidate();
    sort(0);
}

QList<Vehicle> VehicleListProxy::shown() const
{
    QList<Vehicle> vehicles;
    for (int row = 0; row < rowCount(); ++row) {
        vehicles.append(m_source->at(mapToSource(index(row, 0)).row()));
    }
    return vehicles;
}

bool VehicleListProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    return !m_type || m_source->at(sourceRow).type == *m_type;
}

bool VehicleListProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const Vehicle& a = m_source->at(left.row());
    const Vehicle& b = m_source->at(right.row());
    int order = 0;
    if (m_sort == byInspection) {
        const qint64 x = a.inspectionExpiry.value_or(kUndated);
        const qint64 y = b.inspectionExpiry.value_or(kUndated);
        order = x == y ? 0 : (x < y ? -1 : 1);
    } else {
        order = a.name.compare(b.name);
    }
    // Equal vehicles keep the loaded order.
    return order != 0 ? order < 0 : left.row() < right.row();
}
