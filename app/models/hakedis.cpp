/*
 * Creates progress payments and maps them to and from table rows through a single field table. The
 * amount is stored as given; nothing is calculated here.
 */
#include "models/hakedis.h"

#include "utils/clock.h"

Hakedis::Hakedis(qint64 projectId_, qint64 date_, double amount_, QString note_)
    : projectId(projectId_),
      date(date_),
      amount(amount_),
      note(std::move(note_)),
      createdAt(Clock::nowMs())
{}

const RecordFields<Hakedis>& Hakedis::fields()
{
    using F = RecordFields<Hakedis>;
    // The table is built on the first call and then shared. The strings are the stored column
    // names, so renaming a member must not change them.
    static const F table(QStringLiteral("hakedisler"),
                         {
                             F::id(),
                             F::requiredInteger("projectId", &Hakedis::projectId),
                             F::timeStamp("date", &Hakedis::date),
                             F::real("amount", &Hakedis::amount),
                             F::text("note", &Hakedis::note),
                             F::timeStamp("createdAt", &Hakedis::createdAt),
                         });
    return table;
}

Hakedis Hakedis::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap Hakedis::toMap() const
{
    return fields().write(*this);
}
