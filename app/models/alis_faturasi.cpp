#include "models/alis_faturasi.h"

#include "utils/clock.h"

AlisFaturasi::AlisFaturasi(qint64 employeeId_, double amount_, qint64 date_)
    : employeeId(employeeId_), amount(amount_), date(date_), createdAt(Clock::nowMs())
{}

AlisFaturasi AlisFaturasi::fromMap(const MapReader& map)
{
    AlisFaturasi f;
    f.id = map.optInt("id");
    f.employeeId = map.requiredInt("employeeId");
    f.projectId = map.optInt("projectId");
    f.irsaliyeId = map.optInt("irsaliyeId");
    f.faturaNo = map.text("faturaNo");
    f.amount = map.real("amount");
    f.date = map.integer("date");
    f.dueDate = map.optInt("dueDate");
    f.documentId = map.optInt("documentId");
    f.cariHareketId = map.optInt("cariHareketId");
    f.note = map.text("note");
    f.createdAt = map.integer("createdAt");
    return f;
}

RecordMap AlisFaturasi::toMap() const
{
    RecordMap m;
    m.putInt(QStringLiteral("id"), id);
    m.putInt(QStringLiteral("employeeId"), employeeId);
    m.putInt(QStringLiteral("projectId"), projectId);
    m.putInt(QStringLiteral("irsaliyeId"), irsaliyeId);
    m.putText(QStringLiteral("faturaNo"), faturaNo);
    m.putReal(QStringLiteral("amount"), amount);
    m.putInt(QStringLiteral("date"), date);
    m.putInt(QStringLiteral("dueDate"), dueDate);
    m.putInt(QStringLiteral("documentId"), documentId);
    m.putInt(QStringLiteral("cariHareketId"), cariHareketId);
    m.putText(QStringLiteral("note"), note);
    m.putInt(QStringLiteral("createdAt"), createdAt);
    return m;
}
