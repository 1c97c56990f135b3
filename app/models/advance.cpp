/*
 * Maps an advance to and from its stored row through one shared field table.
 */
#include "models/advance.h"

const RecordFields<Advance>& Advance::fields()
{
    using F = RecordFields<Advance>;
    // Built once, at the first call. A new member needs an entry here, or fromMap and toMap both
    // pass it over.
    static const F table(QStringLiteral("advances"),
                         {
                             F::id(),
                             F::requiredInteger("employeeId", &Advance::employeeId),
                             F::requiredInteger("ymd", &Advance::ymd),
                             F::real("amount", &Advance::amount),
                             F::text("note", &Advance::note),
                         });
    return table;
}

Advance Advance::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap Advance::toMap() const
{
    return fields().write(*this);
}
