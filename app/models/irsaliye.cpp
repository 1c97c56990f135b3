/*
 * Creates waybills, names their direction for display, and maps them to and from table rows
 * through one field table.
 */
#include "models/irsaliye.h"

#include "utils/clock.h"

QString irsaliyeYonLabel(IrsaliyeYon yon)
{
    // Every value other than alis is labelled as a sale, so a third direction would need its own
    // case here.
    return yon == IrsaliyeYon::alis ? QStringLiteral("Alış") : QStringLiteral("Satış");
}

Irsaliye::Irsaliye(IrsaliyeYon yon_, qint64 employeeId_, qint64 date_)
    : yon(yon_), employeeId(employeeId_), date(date_), createdAt(Clock::nowMs())
{}

const RecordFields<Irsaliye>& Irsaliye::fields()
{
    using F = RecordFields<Irsaliye>;
    // The direction is stored by index, alis as 0 and satis as 1. Reordering the enum would change
    // the meaning of stored rows, and a new value needs kIrsaliyeYonCount raised with it.
    static const F table(QStringLiteral("irsaliyeler"),
                         {
                             F::id(),
                             F::enumeration<&Irsaliye::yon>("yon", kIrsaliyeYonCount),
                             F::requiredInteger("employeeId", &Irsaliye::employeeId),
                             F::optionalInteger("projectId", &Irsaliye::projectId),
                             F::text("irsaliyeNo", &Irsaliye::irsaliyeNo),
                             F::timeStamp("date", &Irsaliye::date),
                             F::text("icerik", &Irsaliye::icerik),
                             F::truth("faturalandi", &Irsaliye::faturalandi),
                             F::text("note", &Irsaliye::note),
                             F::timeStamp("createdAt", &Irsaliye::createdAt),
                         });
    return table;
}

Irsaliye Irsaliye::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap Irsaliye::toMap() const
{
    return fields().write(*this);
}
