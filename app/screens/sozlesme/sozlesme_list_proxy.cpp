#include "screens/sozlesme/sozlesme_list_proxy.h"

#include "widgets/record_table_model.h"

const QStringList& SozlesmeListProxy::sortLabels()
{
    static const QStringList labels{QStringLiteral("Bitiş/yenilemeye göre (yakın önce)"),
                                    QStringLiteral("İsme göre (A-Z)")};
    return labels;
}

SozlesmeListProxy::SozlesmeListProxy(RecordTableModel<Sozlesme>* source, QObject* parent)
    : QSortFilterProxyModel(parent), m_source(source)
{
    setSourceModel(source);
    setDynamicSortFilter(true);
    sort(0);
}

void SozlesmeListProxy::setSortIndex(int index)
{
    m_sort = index == byTitle ? byTitle : byKeyDate;
    invalidate();
    sort(0);
}

QList<Sozlesme> SozlesmeListProxy::shown() const
{
    QList<Sozlesme> contracts;
    for (int row = 0; row < rowCount(); ++row) {
        contracts.append(m_source->at(mapToSource(index(row, 0)).row()));
    }
    return contracts;
}

bool SozlesmeListProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const Sozlesme& a = m_source->at(left.row());
    const Sozlesme& b = m_source->at(right.row());
    int order = 0;
    if (m_sort == byTitle) {
        order = a.title.compare(b.title);
    } else {
        const qint64 x = a.keyDate().value_or(kUndated);
        const qint64 y = b.keyDate().value_or(kUndated);
        order = x == y ? 0 : (x < y ? -1 : 1);
    }
    return order != 0 ? order < 0 : left.row() < right.row();
}
