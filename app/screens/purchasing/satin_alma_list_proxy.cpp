/*
 * Filters and orders purchase requests for a list view. The base class asks accepts() whether a
 * row stays and compare() which of two comes first; accepts() only passes the current filter to
 * the static keeps(). The label lists run parallel to the enums, so a label's position is its enum
 * value.
 */
#include "screens/purchasing/satin_alma_list_proxy.h"

#include "theme/material_shades.h"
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
        return Shade::amber800;
    case SatinAlmaDurumu::siparis:
        return Shade::blue800;
    case SatinAlmaDurumu::teslim:
        return QColor(0x00, 0x83, 0x8F);
    case SatinAlmaDurumu::tamamlandi:
        return QColor(0x38, 0x8E, 0x3C);
    case SatinAlmaDurumu::iptal:
        return QColor(0xF4, 0x43, 0x36);
    }
    // Reached only by a value outside the enum, which gets the same grey as talep.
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
    // In the order of Sort; the constructor passes the length of this list to the base class.
    static const QStringList labels{QStringLiteral("Son eklenen (varsayılan)"),
                                    QStringLiteral("Teslim tarihine göre (yakın önce)"),
                                    QStringLiteral("Malzeme adına göre (A-Z)")};
    return labels;
}

SatinAlmaListProxy::SatinAlmaListProxy(RecordTableModel<SatinAlmaTalebi>* source, QObject* parent)
    : RecordOrderProxy(source, int(sortLabels().size()), parent)
{}

void SatinAlmaListProxy::setFilter(Filter filter)
{
    // Set before the invalidation, because the new filter run reads m_filter through accepts().
    m_filter = filter;
    invalidateFilter();
}

bool SatinAlmaListProxy::keeps(Filter filter, SatinAlmaDurumu durum)
{
    // Open means neither completed nor cancelled, so a delivered request (teslim) still counts as
    // open.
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

bool SatinAlmaListProxy::accepts(const SatinAlmaTalebi& talep) const
{
    return keeps(m_filter, talep.durum);
}

int SatinAlmaListProxy::compare(const SatinAlmaTalebi& a, const SatinAlmaTalebi& b) const
{
    switch (sortIndex()) {
    // With dates 500 and none, 500 is compared with 2^62, so the dated request comes first; two
    // undated ones are equal.
    case deliveryFirst:
        return order(a.expectedDeliveryDate.value_or(kUndated),
                     b.expectedDeliveryDate.value_or(kUndated));
    case byName:
        // Character codes: Ç, Ş and İ after Z, upper case before lower case.
        return a.malzemeAdi.compare(b.malzemeAdi);
    default:
        // Newest first.
        return order(b.createdAt, a.createdAt);
    }
}
