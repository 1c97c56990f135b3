#include "models/leave_record.h"

#include "utils/clock.h"
#include "utils/day_key.h"

LeaveRecord::LeaveRecord(qint64 employeeId_, LeaveType type_, qint64 startYmd_, qint64 endYmd_,
                         QString note_)
    : employeeId(employeeId_),
      type(type_),
      startYmd(startYmd_),
      endYmd(endYmd_),
      note(std::move(note_)),
      createdAt(Clock::nowMs())
{}

LeaveRecord LeaveRecord::fromMap(const MapReader& map)
{
    LeaveRecord r;
    r.id = map.optInt("id");
    r.employeeId = map.requiredInt("employeeId");
    r.type = map.enumeration<LeaveType>("type", LeaveTypes::kCount);
    r.startYmd = map.requiredInt("startYmd");
    r.endYmd = map.requiredInt("endYmd");
    r.note = map.text("note");
    r.createdAt = map.integer("createdAt");
    return r;
}

RecordMap LeaveRecord::toMap() const
{
    RecordMap m;
    m.putInt(QStringLiteral("id"), id);
    m.putInt(QStringLiteral("employeeId"), employeeId);
    m.putEnum(QStringLiteral("type"), type);
    m.putInt(QStringLiteral("startYmd"), startYmd);
    m.putInt(QStringLiteral("endYmd"), endYmd);
    m.putText(QStringLiteral("note"), note);
    m.putInt(QStringLiteral("createdAt"), createdAt);
    return m;
}

QDateTime LeaveRecord::start() const
{
    return DayKey::toLocalMidnight(startYmd);
}

QDateTime LeaveRecord::end() const
{
    return DayKey::toLocalMidnight(endYmd);
}

qint64 LeaveRecord::dayCount() const
{
    return DayKey::daysBetween(DayKey::toDate(startYmd), DayKey::toDate(endYmd)) + 1;
}

QList<qint64> LeaveRecord::dayKeys() const
{
    return DayKey::daysFromTo(startYmd, endYmd);
}
