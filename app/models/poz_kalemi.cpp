/*
 * Creates unit-price items and moves them to and from maps through one field table. The contract
 * total is not among the stored fields; it is computed from quantity and price when asked for.
 */
#include "models/poz_kalemi.h"

#include "utils/clock.h"

// kod comes last as a parameter because it has a default, though it is declared before
// description. Description and unit share a type, as do quantity and price, so swapped arguments
// would still compile.
PozKalemi::PozKalemi(qint64 projectId_, qint64 sira_, QString description_, QString unit_,
                     double contractQuantity_, double unitPrice_, QString kod_)
    : projectId(projectId_),
      sira(sira_),
      kod(std::move(kod_)),
      description(std::move(description_)),
      unit(std::move(unit_)),
      contractQuantity(contractQuantity_),
      unitPrice(unitPrice_),
      createdAt(Clock::nowMs())
{}

const RecordFields<PozKalemi>& PozKalemi::fields()
{
    using F = RecordFields<PozKalemi>;
    // Only projectId is listed as a required integer; sira, which sets the listing order, is a
    // plain one.
    static const F table(QStringLiteral("poz_kalemleri"),
                         {
                             F::id(),
                             F::requiredInteger("projectId", &PozKalemi::projectId),
                             F::integer("sira", &PozKalemi::sira),
                             F::text("kod", &PozKalemi::kod),
                             F::text("description", &PozKalemi::description),
                             F::text("unit", &PozKalemi::unit),
                             F::real("contractQuantity", &PozKalemi::contractQuantity),
                             F::real("unitPrice", &PozKalemi::unitPrice),
                             F::timeStamp("createdAt", &PozKalemi::createdAt),
                         });
    return table;
}

PozKalemi PozKalemi::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap PozKalemi::toMap() const
{
    return fields().write(*this);
}
