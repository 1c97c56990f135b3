/*
 * Describes customer equipment, answers whether its warranty still runs, and maps it to and from
 * table rows through one shared field table.
 */
#include "models/ekipman.h"

#include "utils/clock.h"

Ekipman::Ekipman(qint64 customerId_, QString name_)
    : customerId(customerId_), name(std::move(name_)), createdAt(Clock::nowMs())
{}

bool Ekipman::garantiGecerli(qint64 nowMs) const
{
    // The end itself is already outside the warranty: with an end of 1000, a time of 999 gives
    // true and 1000 gives false.
    return garantiBitis && nowMs < *garantiBitis;
}

bool Ekipman::garantiGecerli() const
{
    return garantiGecerli(Clock::nowMs());
}

const RecordFields<Ekipman>& Ekipman::fields()
{
    using F = RecordFields<Ekipman>;
    static const F table(QStringLiteral("ekipmanlar"),
                         {
                             F::id(),
                             F::requiredInteger("customerId", &Ekipman::customerId),
                             F::text("name", &Ekipman::name),
                             F::text("serialNo", &Ekipman::serialNo),
                             F::optionalTimeStamp("kurulumTarihi", &Ekipman::kurulumTarihi),
                             F::optionalTimeStamp("garantiBitis", &Ekipman::garantiBitis),
                             F::optionalInteger("bakimPeriyoduGun", &Ekipman::bakimPeriyoduGun),
                             F::text("note", &Ekipman::note),
                             F::timeStamp("createdAt", &Ekipman::createdAt),
                         });
    return table;
}

Ekipman Ekipman::fromMap(const MapReader& map)
{
    // The public constructor would stamp createdAt from the clock. The Blank one leaves it at 0,
    // so the row's values are read into an object that carries no made-up time.
    Ekipman ekipman{Blank{}};
    fields().read(map, ekipman);
    return ekipman;
}

RecordMap Ekipman::toMap() const
{
    return fields().write(*this);
}
