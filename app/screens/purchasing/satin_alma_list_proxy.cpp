#include "screens/purchasing/satin_alma_list_proxy.h"

#include "widgets/record_table_model.h"

namespace {

// An undated request sorts after every dated one.
constexpr qint64 kUndated = qint64(1) << 62;

}  // namespace

QColor satinAlmaDurumColor(SatinAlmaDurumu durum)
{
    switch (durum) {
    case SatinAlmaDurumu::talep:
        return QColor(0x61, 0x61, 0x61);
    case SatinAlmaDurumu::teklif:
        return QColor(0xFF, 0x8F, 0x00);
    case SatinAlmaDurumu::siparis:
        return QColor(0x15, 0x65, 0xC0);
    case SatinAlmaDurumu::teslim:
        return QColor(0x00, 0x83, 0x8F);
    case SatinAlmaDurumu::tamamlandi:
        return QColor(0x38, 0x8E, 0x3C);
    case SatinAlmaDurumu::iptal:
        return QColor(0xF4, 0x43, 0x36);
    }
    return QColor(0x61, 0x61, 0x61);
}

const QStringList& SatinAlmaListProxy::filterLabels()
{
    static const QStringList labels{QStringLiteral("Açık"), QStringLiteral("Tümü"),
                                    QStringLiteral("Tamamlandı"), QStringLiteral("İptal")};
    return labels;
}

const QStringList& SatinAlmaListProxy::sortLabels()
{
    static const QStringList labels{QStringLiteral("Son eklenen (varsayılan)"),
                                    QStringLiteral("Teslim tarihine göre (yakın önce)"),
                                    QStringLiteral("Malzeme adına göre (A-Z)")};
    return labels;
}

SatinAlmaListProxy::SatinAlmaListProxy(RecordTableModel<SatinAlmaTalebi>* source, QObject* parent)
    : QSortFilterProxyModel(parent), m_source(source)
{
    setSourceModel(source);
    setDynamicSortFilter(true);
    sort(0);
}

void SatinAlmaListProxy::setFilter(Filter filter)
{
    m_filter = filter;
    invalidateFilter();
}

void SatinAlmaListProxy::setSortIndex(int index)
{
    m_sort = index;
    invalidate();
    sort(0);
}

QList<SatinAlmaTalebi> SatinAlmaListProxy::shown() const
{
    QList<SatinAlmaTalebi> requests;
    for (int row = 0; row < rowCount(); ++row) {
        requests.append(m_source->at(mapToSource(index(row, 0)).row()));
    }
    return requests;
}

bool SatinAlmaListProxy::keeps(Filter filter, SatinAlmaDurumu durum)
{
    switch (filter) {
    case acik:
        return durum != SatinAlmaDurumu::tamamlandi && durum != SatinAlmaDurumu::iptal;
    case tamamlandi:
        return durum == SatinAlmaDurumu::tamamlandi;
    case iptal:
        return durum == SatinAlmaDurumu::iptal;
    case tumu:
        break;
    }
    return true;
}

bool SatinAlmaListProxy::filterAcceptsRow(int sourceRow, const QModelIndex&) const
{
    return keeps(m_filter, m_source->at(sourceRow).durum);
}

bool SatinAlmaListProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const SatinAlmaTalebi& a = m_source->at(left.row());
    const SatinAlmaTalebi& b = m_source->at(right.row());
    int order = 0;
    switch (m_sort) {
    case deliveryFirst: {
        const qint64 da = a.expectedDeliveryDate.value_or(kUndated);
        const qint64 db = b.expectedDeliveryDate.value_or(kUndated);
        order = da == db ? 0 : (da < db ? -1 : 1);
        break;
    }
    case byName:
        // Character codes: Ç, Ş and İ after Z, upper case before lower case.
        order = a.malzemeAdi.compare(b.malzemeAdi);
        break;
    default:
        order = a.createdAt == b.createdAt ? 0 : (a.createdAt > b.createdAt ? -1 : 1);
        break;
    }
    return order != 0 ? order < 0 : left.row() < right.row();
}
