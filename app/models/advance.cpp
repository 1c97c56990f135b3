#include "models/advance.h"

Advance Advance::fromMap(const MapReader& map)
{
    Advance a;
    a.id = map.optInt("id");
    a.employeeId = map.requiredInt("employeeId");
    a.ymd = map.requiredInt("ymd");
    a.amount = map.real("amount");
    a.note = map.text("note");
    return a;
}

RecordMap Advance::toMap() const
{
    RecordMap m;
    m.putInt(QStringLiteral("id"), id);
    m.putInt(QStringLiteral("employeeId"), employeeId);
    m.putInt(QStringLiteral("ymd"), ymd);
    m.putReal(QStringLiteral("amount"), amount);
    m.putText(QStringLiteral("note"), note);
    return m;
}
