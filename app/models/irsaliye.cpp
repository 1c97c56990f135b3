#include "models/irsaliye.h"

#include "utils/clock.h"

QString irsaliyeYonLabel(IrsaliyeYon yon)
{
    return yon == IrsaliyeYon::alis ? QStringLiteral("Alış") : QStringLiteral("Satış");
}

Irsaliye::Irsaliye(IrsaliyeYon yon_, qint64 employeeId_, qint64 date_)
    : yon(yon_), employeeId(employeeId_), date(date_), createdAt(Clock::nowMs())
{}

Irsaliye Irsaliye::fromMap(const MapReader& map)
{
    Irsaliye i;
    i.id = map.optInt("id");
    i.yon = map.enumeration<IrsaliyeYon>("yon", kIrsaliyeYonCount);
    i.employeeId = map.requiredInt("employeeId");
    i.projectId = map.optInt("projectId");
    i.irsaliyeNo = map.text("irsaliyeNo");
    i.date = map.integer("date");
    i.icerik = map.text("icerik");
    i.faturalandi = map.truth("faturalandi");
    i.note = map.text("note");
    i.createdAt = map.integer("createdAt");
    return i;
}

RecordMap Irsaliye::toMap() const
{
    RecordMap m;
    m.putInt(QStringLiteral("id"), id);
    m.putEnum(QStringLiteral("yon"), yon);
    m.putInt(QStringLiteral("employeeId"), employeeId);
    m.putInt(QStringLiteral("projectId"), projectId);
    m.putText(QStringLiteral("irsaliyeNo"), irsaliyeNo);
    m.putInt(QStringLiteral("date"), date);
    m.putText(QStringLiteral("icerik"), icerik);
    m.putBool(QStringLiteral("faturalandi"), faturalandi);
    m.putText(QStringLiteral("note"), note);
    m.putInt(QStringLiteral("createdAt"), createdAt);
    return m;
}
