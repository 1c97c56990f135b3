/*
 * Maps a completed quick sale to its row and back, and names its payment kinds. A new sale takes
 * its time from the clock, while fromMap starts from the private blank constructor and lets the
 * field table fill it.
 */
#include "models/satis.h"

#include "utils/clock.h"

QString satisOdemeTuruLabel(SatisOdemeTuru tur)
{
    // Anything other than `nakit` is labelled "Veresiye", so a third payment kind would need its
    // own branch.
    return tur == SatisOdemeTuru::nakit ? QStringLiteral("Nakit") : QStringLiteral("Veresiye");
}

// The clock is read once and both stamps are equal. This relies on `ts` being declared before
// `createdAt`, since members are initialised in declaration order.
Satis::Satis() : ts(Clock::nowMs()), createdAt(ts) {}

const RecordFields<Satis>& Satis::fields()
{
    using F = RecordFields<Satis>;
    static const F table(QStringLiteral("satislar"),
                         {
                             F::id(),
                             F::optionalInteger("cashBookId", &Satis::cashBookId),
                             F::optionalInteger("customerId", &Satis::customerId),
                             F::timeStamp("ts", &Satis::ts),
                             F::enumeration<&Satis::odemeTuru>("odemeTuru", kSatisOdemeTuruCount),
                             F::real("totalAmount", &Satis::totalAmount),
                             F::text("note", &Satis::note),
                             F::optionalInteger("cashEntryId", &Satis::cashEntryId),
                             F::optionalInteger("cariHareketId", &Satis::cariHareketId),
                             F::timeStamp("createdAt", &Satis::createdAt),
                         });
    return table;
}

Satis Satis::fromMap(const MapReader& map)
{
    // Built blank: a stored row without its stamps reads them as 0, never as now.
    Satis s{Blank{}};
    fields().read(map, s);
    return s;
}

RecordMap Satis::toMap() const
{
    return fields().write(*this);
}
