/*
 * Creates leave records, moves them to and from maps through one field table, and derives dates
 * and day lists from them. The first and last day are kept as integer day keys, and the DayKey
 * helpers convert them on each call, so no derived value can go stale when a key changes.
 */
#include "models/leave_record.h"

#include "utils/clock.h"
#include "utils/day_key.h"

// Stamps createdAt from the clock. As operator== compares every member, two records built from the
// same arguments at different moments are unequal.
LeaveRecord::LeaveRecord(qint64 employeeId_, LeaveType type_, qint64 startYmd_, qint64 endYmd_,
                         QString note_)
    : employeeId(employeeId_),
      type(type_),
      startYmd(startYmd_),
      endYmd(endYmd_),
      note(std::move(note_)),
      createdAt(Clock::nowMs())
{}

const RecordFields<LeaveRecord>& LeaveRecord::fields()
{
    using F = RecordFields<LeaveRecord>;
    static const F table(QStringLiteral("leave_records"),
                         {
                             F::id(),
                             F::requiredInteger("employeeId", &LeaveRecord::employeeId),
                             F::enumeration<&LeaveRecord::type>("type", LeaveTypes::kCount),
                             F::requiredInteger("startYmd", &LeaveRecord::startYmd),
                             F::requiredInteger("endYmd", &LeaveRecord::endYmd),
                             F::text("note", &LeaveRecord::note),
                             F::timeStamp("createdAt", &LeaveRecord::createdAt),
                         });
    return table;
}

LeaveRecord LeaveRecord::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap LeaveRecord::toMap() const
{
    return fields().write(*this);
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
    // The + 1 counts the first day too: the 10th to the 12th differ by 2 and count as 3 days, and
    // a single day counts as 1.
    return DayKey::daysBetween(DayKey::toDate(startYmd), DayKey::toDate(endYmd)) + 1;
}

QList<qint64> LeaveRecord::dayKeys() const
{
    return DayKey::daysFromTo(startYmd, endYmd);
}
