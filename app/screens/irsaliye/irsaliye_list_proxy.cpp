/*
 * Filters waybills by an optional direction and orders them by date, either way round.
 */
#include "screens/irsaliye/irsaliye_list_proxy.h"

const QStringList& IrsaliyeListProxy::sortLabels()
{
    // The order must match the Sort enum, as a label's position is its sort index.
    static const QStringList labels{QStringLiteral("Tarihe göre (yeni önce)"),
                                    QStringLiteral("Tarihe göre (eski önce)")};
    return labels;
}

void IrsaliyeListProxy::setDirection(std::optional<IrsaliyeYon> direction)
{
    m_direction = direction;
    invalidateFilter();
}

bool IrsaliyeListProxy::accepts(const Irsaliye& irsaliye) const
{
    return !m_direction || irsaliye.yon == *m_direction;
}

int IrsaliyeListProxy::compare(const Irsaliye& a, const Irsaliye& b) const
{
    // Newest first is the same comparison with the two dates swapped.
    return sortIndex() == oldestFirst ? order(a.date, b.date) : order(b.date, a.date);
}
