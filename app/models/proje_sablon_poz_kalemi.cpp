/*
 * Builds unit-price items and converts them to and from column maps. A single static table pairs
 * each column with its member, and both conversions run through it: `fromMap` fills a default-made
 * record field by field, `toMap` emits the same fields in the same order. A member left out of the
 * table would be dropped silently in both directions.
 */
#include "models/proje_sablon_poz_kalemi.h"

#include "utils/clock.h"

// Stamps the creation time and leaves `id` absent; a default-made item keeps `createdAt` at 0
// until a read sets it.
ProjeSablonPozKalemi::ProjeSablonPozKalemi(qint64 sablonId_, qint64 sira_, QString kod_,
                                           QString description_, QString unit_,
                                           double contractQuantity_, double unitPrice_)
    : sablonId(sablonId_),
      sira(sira_),
      kod(std::move(kod_)),
      description(std::move(description_)),
      unit(std::move(unit_)),
      contractQuantity(contractQuantity_),
      unitPrice(unitPrice_),
      createdAt(Clock::nowMs())
{}

const RecordFields<ProjeSablonPozKalemi>& ProjeSablonPozKalemi::fields()
{
    using F = RecordFields<ProjeSablonPozKalemi>;
    // Built once, on the first call, and shared by later ones. A map without `sablonId` fails the
    // read, while one without `sira` yields 0.
    static const F table(QStringLiteral("proje_sablon_poz_kalemleri"),
                         {
                             F::id(),
                             F::requiredInteger("sablonId", &ProjeSablonPozKalemi::sablonId),
                             F::integer("sira", &ProjeSablonPozKalemi::sira),
                             F::text("kod", &ProjeSablonPozKalemi::kod),
                             F::text("description", &ProjeSablonPozKalemi::description),
                             F::text("unit", &ProjeSablonPozKalemi::unit),
                             F::real("contractQuantity", &ProjeSablonPozKalemi::contractQuantity),
                             F::real("unitPrice", &ProjeSablonPozKalemi::unitPrice),
                             F::timeStamp("createdAt", &ProjeSablonPozKalemi::createdAt),
                         });
    return table;
}

ProjeSablonPozKalemi ProjeSablonPozKalemi::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap ProjeSablonPozKalemi::toMap() const
{
    return fields().write(*this);
}
