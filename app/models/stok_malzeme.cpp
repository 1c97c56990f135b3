/*
 * Creates stock materials, maps them to records through one shared field table and forms their
 * internal barcode text. The table has no column for the quantity on hand, which is not part of a
 * material's record.
 */
#include "models/stok_malzeme.h"

#include "utils/clock.h"

// Only the name and creation time are set; prices and the critical level start at 0, and unit and
// barcode empty.
StokMalzeme::StokMalzeme(QString name_) : name(std::move(name_)), createdAt(Clock::nowMs()) {}

const RecordFields<StokMalzeme>& StokMalzeme::fields()
{
    using F = RecordFields<StokMalzeme>;
    static const F table(QStringLiteral("stok_malzemeleri"),
                         {
                             F::id(),
                             F::text("name", &StokMalzeme::name),
                             F::text("unit", &StokMalzeme::unit),
                             F::real("criticalLevel", &StokMalzeme::criticalLevel),
                             F::text("note", &StokMalzeme::note),
                             F::real("salePrice", &StokMalzeme::salePrice),
                             F::real("costPrice", &StokMalzeme::costPrice),
                             F::text("barkod", &StokMalzeme::barkod),
                             F::timeStamp("createdAt", &StokMalzeme::createdAt),
                         });
    return table;
}

StokMalzeme StokMalzeme::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap StokMalzeme::toMap() const
{
    return fields().write(*this);
}

QString StokMalzeme::internalBarcode(qint64 materialId)
{
    // Six is a minimum width, not a limit: id 42 gives "ORV000042", and id 1234567 gives
    // "ORV1234567" with no digit cut. The result does not touch `barkod`, which is a separate
    // stored field.
    return QStringLiteral("ORV") + QStringLiteral("%1").arg(materialId, 6, 10, QLatin1Char('0'));
}
