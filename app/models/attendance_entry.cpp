#include "models/attendance_entry.h"

AttendanceEntry AttendanceEntry::fromMap(const MapReader& map)
{
    AttendanceEntry e;
    e.id = map.optInt("id");
    e.employeeId = map.requiredInt("employeeId");
    e.ymd = map.requiredInt("ymd");
    e.status = map.enumeration<AttendanceStatus>("status", AttendanceStatuses::kCount);
    e.overtime = map.real("overtime");
    return e;
}

RecordMap AttendanceEntry::toMap() const
{
    RecordMap m;
    m.putInt(QStringLiteral("id"), id);
    m.putInt(QStringLiteral("employeeId"), employeeId);
    m.putInt(QStringLiteral("ymd"), ymd);
    m.putEnum(QStringLiteral("status"), status);
    m.putReal(QStringLiteral("overtime"), overtime);
    return m;
}
