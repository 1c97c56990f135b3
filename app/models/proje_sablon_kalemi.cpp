/*
 * Creates material lines that belong to a sablonId and moves them to and from maps through one
 * field table. They carry the same material, quantity and unit cost fields as a project's budget
 * line, with sablonId in place of projectId.
 */
#include "models/proje_sablon_kalemi.h"

#include "utils/clock.h"

// Quantity comes before unit cost and both are doubles, so swapping them would compile unnoticed.
// The creation time comes from the clock, not from the caller.
ProjeSablonKalemi::ProjeSablonKalemi(qint64 sablonId_, std::optional<qint64> stokMalzemeId_,
                                     QString description_, QString unit_, double miktar_,
                                     double birimMaliyet_)
    : sablonId(sablonId_),
      stokMalzemeId(stokMalzemeId_),
      description(std::move(description_)),
      unit(std::move(unit_)),
      miktar(miktar_),
      birimMaliyet(birimMaliyet_),
      createdAt(Clock::nowMs())
{}

const RecordFields<ProjeSablonKalemi>& ProjeSablonKalemi::fields()
{
    using F = RecordFields<ProjeSablonKalemi>;
    // stokMalzemeId is listed as optional, in line with the constructor, which accepts a line
    // without a stock material.
    static const F table(QStringLiteral("proje_sablon_kalemleri"),
                         {
                             F::id(),
                             F::requiredInteger("sablonId", &ProjeSablonKalemi::sablonId),
                             F::optionalInteger("stokMalzemeId", &ProjeSablonKalemi::stokMalzemeId),
                             F::text("description", &ProjeSablonKalemi::description),
                             F::text("unit", &ProjeSablonKalemi::unit),
                             F::real("miktar", &ProjeSablonKalemi::miktar),
                             F::real("birimMaliyet", &ProjeSablonKalemi::birimMaliyet),
                             F::timeStamp("createdAt", &ProjeSablonKalemi::createdAt),
                         });
    return table;
}

ProjeSablonKalemi ProjeSablonKalemi::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap ProjeSablonKalemi::toMap() const
{
    return fields().write(*this);
}
