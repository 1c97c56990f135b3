#include "screens/irsaliye/irsaliye_list_proxy.h"

#include "widgets/record_table_model.h"

const QStringList& IrsaliyeListProxy::sortLabels()
{
    static const QStringList labels{QStringLiteral("Tarihe göre (yeni önce)"),
                                    QStringLiteral("Tarihe göre (eski önce)")};
    return labels;
}

IrsaliyeListProxy::IrsaliyeListProxy(RecordTableModel<Irsaliye>* source, QObject* parent)
    : QSortFilterProxyModel(parent), m_source(source)
{
    setSourceModel(source);
    setDynamicSortFilter(true);
    sort(0);
}

void IrsaliyeListProxy::setDirection(std::optional<IrsaliyeYon> direction)
{
    m_direction = direction;
    invalidateFilter();
}

void IrsaliyeListProxy::setSortIndex(int index)
{
    m_sort = index == oldestFirst ? oldestFirst : newestFirst;
    invalidate();
    sort(0);
}

QList<Irsaliye> IrsaliyeListProxy::shown() const
{
    QList<Irsaliye> waybills;
    for (int row = 0; row < rowCount(); ++row) {
        waybills.append(m_source->at(mapToSource(index(row, 0)).row()));
    }
    return waybills;
}

bool IrsaliyeListProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    return !m_direction || m_source->at(sourceRow).yon == *m_direction;
}

bool IrsaliyeListProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const qint64 a = m_source->at(left.row()).date;
    const qint64 b = m_source->at(right.row()).date;
    if (a != b) {
        return m_sort == oldestFirst ? a < b : a > b;
    }
    return left.row() < right.row();
}
