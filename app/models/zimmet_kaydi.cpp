#include "models/zimmet_kaydi.h"

#include "utils/clock.h"

ZimmetKaydi::ZimmetKaydi(qint64 employeeId_, QString itemName_, int quantity_, qint64 assignedDate_,
                         QString note_)
    : employeeId(employeeId_),
      itemName(std::move(itemName_)),
      quantity(quantity_),
      assignedDate(assignedDate_),
      note(std::move(note_)),
      createdAt(Clock::nowMs())
{}

ZimmetKaydi ZimmetKaydi::fromMap(const MapReader& map)
{
    ZimmetKaydi z;
    z.id = map.optInt("id");
    z.employeeId = map.requiredInt("employeeId");
    z.itemName = map.text("itemName");
    z.quantity = int(map.integer("quantity", 1));
    z.status = map.enumeration<ZimmetDurumu>("status", ZimmetDurumlari::kCount);
    z.assignedDate = map.integer("assignedDate");
    z.returnDate = map.optInt("returnDate");
    z.note = map.text("note");
    z.createdAt = map.integer("createdAt");
    return z;
}

RecordMap ZimmetKaydi::toMap() const
{
    RecordMap m;
    m.putInt(QStringLiteral("id"), id);
    m.putInt(QStringLiteral("employeeId"), employeeId);
    m.putText(QStringLiteral("itemName"), itemName);
    m.putInt(QStringLiteral("quantity"), quantity);
    m.putEnum(QStringLiteral("status"), status);
    m.putInt(QStringLiteral("assignedDate"), assignedDate);
    m.putInt(QStringLiteral("returnDate"), returnDate);
    m.putText(QStringLiteral("note"), note);
    m.putInt(QStringLiteral("createdAt"), createdAt);
    return m;
}

QString ZimmetKaydi::qrText() const
{
    return QStringLiteral("orvo:zimmet:") + (id ? QString::number(*id) : QString());
}
