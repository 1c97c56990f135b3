#include "screens/teklif/teklif_filter_proxy.h"

#include "services/teklif_list.h"
#include "widgets/record_table_model.h"

TeklifFilterProxy::TeklifFilterProxy(RecordTableModel<Teklif>* source, QObject* parent)
    : QSortFilterProxyModel(parent), m_source(source)
{
    setSourceModel(source);
    setDynamicSortFilter(true);
    sort(0, Qt::AscendingOrder);
}

void TeklifFilterProxy::setStatusFilter(std::optional<TeklifDurumu> status)
{
    if (status != m_status) {
        m_status = status;
        invalidateFilter();
    }
}

void TeklifFilterProxy::setSortOption(int option)
{
    if (option != m_sort) {
        m_sort = option;
        invalidate();
    }
}

bool TeklifFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    return !m_status || m_source->at(sourceRow).status == *m_status;
}

bool TeklifFilterProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    return TeklifList::before(m_source->at(left.row()), m_source->at(right.row()), m_sort);
}
