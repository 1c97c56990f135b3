/*
 * Creates invoice lines and converts them to and from stored rows by way of one field table.
 */
#include "models/alis_faturasi_kalemi.h"

#include "utils/clock.h"

// The quantity comes before the unit price; both are doubles, so swapped arguments still compile.
// The unit and the material link stay empty until the caller sets them.
AlisFaturasiKalemi::AlisFaturasiKalemi(qint64 alisFaturasiId_, QString description_, double miktar_,
                                       double birimFiyat_)
    : alisFaturasiId(alisFaturasiId_),
      description(std::move(description_)),
      miktar(miktar_),
      birimFiyat(birimFiyat_),
      createdAt(Clock::nowMs())
{}

const RecordFields<AlisFaturasiKalemi>& AlisFaturasiKalemi::fields()
{
    using F = RecordFields<AlisFaturasiKalemi>;
    // A line must name its invoice but need not name a material. No line total is stored, only the
    // quantity and the unit price.
    static const F table(
        QStringLiteral("alis_faturasi_kalemleri"),
        {
            F::id(),
            F::requiredInteger("alisFaturasiId", &AlisFaturasiKalemi::alisFaturasiId),
            F::optionalInteger("stokMalzemeId", &AlisFaturasiKalemi::stokMalzemeId),
            F::text("description", &AlisFaturasiKalemi::description),
            F::text("unit", &AlisFaturasiKalemi::unit),
            F::real("miktar", &AlisFaturasiKalemi::miktar),
            F::real("birimFiyat", &AlisFaturasiKalemi::birimFiyat),
            F::timeStamp("createdAt", &AlisFaturasiKalemi::createdAt),
        });
    return table;
}

AlisFaturasiKalemi AlisFaturasiKalemi::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap AlisFaturasiKalemi::toMap() const
{
    return fields().write(*this);
}
