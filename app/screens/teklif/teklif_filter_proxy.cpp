/*
 * Orders quotes by the chosen sort option and lets through those of the chosen status.
 */
#include "screens/teklif/teklif_filter_proxy.h"

#include "services/teklif_list.h"

TeklifFilterProxy::TeklifFilterProxy(RecordTableModel<Teklif>* source, QObject* parent)
    : RecordOrderProxy(source, int(TeklifList::sortLabels().size()), parent)
{}

void TeklifFilterProxy::setStatusFilter(std::optional<TeklifDurumu> status)
{
    if (status != m_status) {
        m_status = status;
        invalidateFilter();
    }
}

// Two one-way tests make the three-way result: when neither quote comes before the other, they tie
// as 0.
int TeklifFilterProxy::compare(const Teklif& a, const Teklif& b) const
{
    if (TeklifList::before(a, b, sortIndex())) {
        return -1;
    }
    return TeklifList::before(b, a, sortIndex()) ? 1 : 0;
}

bool TeklifFilterProxy::accepts(const Teklif& quote) const
{
    return !m_status || quote.status == *m_status;
}
