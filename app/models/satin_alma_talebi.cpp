/*
 * Holds the display texts of the purchase states and the mapping of a purchase request to its
 * table row. Both public constructors stamp createdAt from the clock and leave the request in its
 * first state, `talep`. The single field table drives fromMap and toMap, so a column added there
 * is both read and written.
 */
#include "models/satin_alma_talebi.h"

#include "utils/clock.h"

QString satinAlmaDurumuLabel(SatinAlmaDurumu durum)
{
    // There is no default case, so a compiler with switch warnings can point out a state added
    // without a label. A value outside the enum falls through to the empty text below.
    switch (durum) {
    case SatinAlmaDurumu::talep:
        return QStringLiteral("Talep Edildi");
    case SatinAlmaDurumu::teklif:
        return QStringLiteral("Teklif Alındı");
    case SatinAlmaDurumu::siparis:
        return QStringLiteral("Sipariş Verildi");
    case SatinAlmaDurumu::teslim:
        return QStringLiteral("Teslim Alındı");
    case SatinAlmaDurumu::tamamlandi:
        return QStringLiteral("Tamamlandı");
    case SatinAlmaDurumu::iptal:
        return QStringLiteral("İptal");
    }
    return {};
}

SatinAlmaTalebi::SatinAlmaTalebi() : createdAt(Clock::nowMs()) {}

// Links such as malzemeId, projectId and supplierId stay absent until the caller sets them; the
// material is known by its name alone at first.
SatinAlmaTalebi::SatinAlmaTalebi(QString malzemeAdi_, double miktar_, QString birim_)
    : malzemeAdi(std::move(malzemeAdi_)),
      miktar(miktar_),
      birim(std::move(birim_)),
      createdAt(Clock::nowMs())
{}

const RecordFields<SatinAlmaTalebi>& SatinAlmaTalebi::fields()
{
    using F = RecordFields<SatinAlmaTalebi>;
    // Built once, on the first call, and shared afterwards. The state is kept by its index, so
    // `siparis` is 2, and kSatinAlmaDurumuCount must grow together with the enum.
    static const F table(
        QStringLiteral("satin_alma_talepleri"),
        {
            F::id(),
            F::text("malzemeAdi", &SatinAlmaTalebi::malzemeAdi),
            F::optionalInteger("malzemeId", &SatinAlmaTalebi::malzemeId),
            F::real("miktar", &SatinAlmaTalebi::miktar),
            F::text("birim", &SatinAlmaTalebi::birim),
            F::optionalInteger("projectId", &SatinAlmaTalebi::projectId),
            F::enumeration<&SatinAlmaTalebi::durum>("durum", kSatinAlmaDurumuCount),
            F::optionalInteger("supplierId", &SatinAlmaTalebi::supplierId),
            F::optionalReal("unitPrice", &SatinAlmaTalebi::unitPrice),
            F::optionalTimeStamp("expectedDeliveryDate", &SatinAlmaTalebi::expectedDeliveryDate),
            F::optionalInteger("alisFaturasiId", &SatinAlmaTalebi::alisFaturasiId),
            F::text("requestedBy", &SatinAlmaTalebi::requestedBy),
            F::text("note", &SatinAlmaTalebi::note),
            F::timeStamp("createdAt", &SatinAlmaTalebi::createdAt),
        });
    return table;
}

SatinAlmaTalebi SatinAlmaTalebi::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap SatinAlmaTalebi::toMap() const
{
    return fields().write(*this);
}
