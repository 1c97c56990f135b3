/*
 * Converts one person's attendance day to and from its table row, with a single static field table
 * behind both directions.
 */
#include "models/attendance_entry.h"

const RecordFields<AttendanceEntry>& AttendanceEntry::fields()
{
    using F = RecordFields<AttendanceEntry>;
    // Built once, on the first call. The status is bounded by kCount, which must grow with the
    // enumeration.
    static const F table(
        QStringLiteral("attendance"),
        {
            F::id(),
            F::requiredInteger("employeeId", &AttendanceEntry::employeeId),
            F::requiredInteger("ymd", &AttendanceEntry::ymd),
            F::enumeration<&AttendanceEntry::status>("status", AttendanceStatuses::kCount),
            F::real("overtime", &AttendanceEntry::overtime),
        });
    return table;
}

AttendanceEntry AttendanceEntry::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap AttendanceEntry::toMap() const
{
    return fields().write(*this);
}
