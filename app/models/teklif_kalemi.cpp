/*
 * Creates the lines of a quote and maps them to records through one shared field table. Quantity
 * and unit price are stored but their product is not: the class computes it on demand, so a
 * changed price shows in the amount at once.
 */
#include "models/teklif_kalemi.h"

#include "utils/clock.h"

// Sets every field but `id`. `sira` is taken as given, so numbering the lines of a quote is up to
// the caller.
TeklifKalemi::TeklifKalemi(qint64 teklifId_, qint64 sira_, QString description_, QString unit_,
                           double quantity_, double unitPrice_)
    : teklifId(teklifId_),
      sira(sira_),
      description(std::move(description_)),
      unit(std::move(unit_)),
      quantity(quantity_),
      unitPrice(unitPrice_),
      createdAt(Clock::nowMs())
{}

const RecordFields<TeklifKalemi>& TeklifKalemi::fields()
{
    using F = RecordFields<TeklifKalemi>;
    // The pointers to members tie each key to its field; renaming a key here changes what is read
    // and written, while renaming a member does not.
    static const F table(QStringLiteral("teklif_kalemleri"),
                         {
                             F::id(),
                             F::requiredInteger("teklifId", &TeklifKalemi::teklifId),
                             F::integer("sira", &TeklifKalemi::sira),
                             F::text("description", &TeklifKalemi::description),
                             F::text("unit", &TeklifKalemi::unit),
                             F::real("quantity", &TeklifKalemi::quantity),
                             F::real("unitPrice", &TeklifKalemi::unitPrice),
                             F::timeStamp("createdAt", &TeklifKalemi::createdAt),
                         });
    return table;
}

TeklifKalemi TeklifKalemi::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap TeklifKalemi::toMap() const
{
    return fields().write(*this);
}
