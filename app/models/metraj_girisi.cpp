/*
 * Lists the stored fields of a measured quantity once, and reads and writes entries through that
 * list.
 */
#include "models/metraj_girisi.h"

const RecordFields<MetrajGirisi>& MetrajGirisi::fields()
{
    using F = RecordFields<MetrajGirisi>;
    // Built on the first call and shared from then on, so the returned reference stays valid for
    // later reads and writes.
    static const F table(QStringLiteral("metraj_girisleri"),
                         {
                             F::id(),
                             F::requiredInteger("hakedisId", &MetrajGirisi::hakedisId),
                             F::requiredInteger("pozKalemiId", &MetrajGirisi::pozKalemiId),
                             F::real("cumulativeQuantity", &MetrajGirisi::cumulativeQuantity),
                         });
    return table;
}

MetrajGirisi MetrajGirisi::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap MetrajGirisi::toMap() const
{
    return fields().write(*this);
}
