/*
 * Builds maintenance entries and converts them to and from table rows. One static field table
 * serves both directions, so fromMap and toMap cannot disagree on a column.
 */
#include "models/arac_bakim.h"

#include "utils/clock.h"

// Every argument has a default, so a plain AracBakim{} also runs this and stamps the current time.
AracBakim::AracBakim(qint64 vehicleId_, qint64 date_, QString type_, double cost_)
    : vehicleId(vehicleId_),
      date(date_),
      type(std::move(type_)),
      cost(cost_),
      createdAt(Clock::nowMs())
{}

const RecordFields<AracBakim>& AracBakim::fields()
{
    using F = RecordFields<AracBakim>;
    static const F table(QStringLiteral("arac_bakimlari"),
                         {
                             F::id(),
                             F::requiredInteger("vehicleId", &AracBakim::vehicleId),
                             F::timeStamp("date", &AracBakim::date),
                             F::text("type", &AracBakim::type),
                             F::real("cost", &AracBakim::cost),
                             F::optionalReal("km", &AracBakim::km),
                             F::text("note", &AracBakim::note),
                             F::timeStamp("createdAt", &AracBakim::createdAt),
                         });
    return table;
}

AracBakim AracBakim::fromMap(const MapReader& map)
{
    // Starts from the Blank constructor, which keeps the member defaults and so avoids a clock
    // reading for a row that brings its own createdAt.
    AracBakim bakim{Blank{}};
    fields().read(map, bakim);
    return bakim;
}

RecordMap AracBakim::toMap() const
{
    return fields().write(*this);
}
