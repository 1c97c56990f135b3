/*
 * Maps handover records to and from stored maps through the column table in fields(), and makes
 * the text for their QR labels.
 */
#include "models/zimmet_kaydi.h"

#include "utils/clock.h"

// Leaves id and returnDate empty and status at zimmette, so a record built here starts as a held
// item without an id.
ZimmetKaydi::ZimmetKaydi(qint64 employeeId_, QString itemName_, int quantity_, qint64 assignedDate_,
                         QString note_)
    : employeeId(employeeId_),
      itemName(std::move(itemName_)),
      quantity(quantity_),
      assignedDate(assignedDate_),
      note(std::move(note_)),
      createdAt(Clock::nowMs())
{}

const RecordFields<ZimmetKaydi>& ZimmetKaydi::fields()
{
    using F = RecordFields<ZimmetKaydi>;
    static const F table(
        QStringLiteral("zimmet_kayitlari"),
        {
            F::id(),
            F::requiredInteger("employeeId", &ZimmetKaydi::employeeId),
            F::text("itemName", &ZimmetKaydi::itemName),
            F::integer("quantity", &ZimmetKaydi::quantity, 1),
            F::enumeration<&ZimmetKaydi::status>("status", ZimmetDurumlari::kCount),
            F::timeStamp("assignedDate", &ZimmetKaydi::assignedDate),
            F::optionalTimeStamp("returnDate", &ZimmetKaydi::returnDate),
            F::text("note", &ZimmetKaydi::note),
            F::timeStamp("createdAt", &ZimmetKaydi::createdAt),
        });
    return table;
}

ZimmetKaydi ZimmetKaydi::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap ZimmetKaydi::toMap() const
{
    return fields().write(*this);
}

QString ZimmetKaydi::qrText() const
{
    // Id 42 gives "orvo:zimmet:42"; a record without an id gives the bare prefix, which identifies
    // no item.
    return QStringLiteral("orvo:zimmet:") + (id ? QString::number(*id) : QString());
}
