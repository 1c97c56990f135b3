/*
 * Filters and sorts the papers of the source model by asking CekSenetList about whole records, so
 * the rules themselves live there and only the chosen key and option are held here.
 */
#include "screens/ceksenet/cek_senet_filter_proxy.h"

#include "services/cek_senet_list.h"
#include "widgets/record_table_model.h"

CekSenetFilterProxy::CekSenetFilterProxy(RecordTableModel<CekSenet>* source, QObject* parent)
    : QSortFilterProxyModel(parent), m_source(source)
{
    setSourceModel(source);
    setDynamicSortFilter(true);
    // Without a sort column the proxy would keep the source order and never ask lessThan. The
    // column number itself plays no part, as lessThan compares whole records.
    sort(0, Qt::AscendingOrder);
}

void CekSenetFilterProxy::setFilterKey(const QString& key)
{
    if (key != m_key) {
        m_key = key;
        invalidateFilter();
    }
}

void CekSenetFilterProxy::setSortOption(int option)
{
    if (option != m_sort) {
        m_sort = option;
        // A new option changes the order, so the rows are sorted again too; for a new key,
        // invalidateFilter is enough.
        invalidate();
    }
}

bool CekSenetFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    return CekSenetList::accepts(m_source->at(sourceRow), m_key);
}

bool CekSenetFilterProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    return CekSenetList::before(m_source->at(left.row()), m_source->at(right.row()), m_sort);
}
