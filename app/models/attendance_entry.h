#pragma once

#include <optional>

#include "models/attendance_status.h"
#include "models/record_fields.h"
#include "utils/day_key.h"

// One person's day on the attendance sheet (table `attendance`, one row per person and day).
class AttendanceEntry {
public:
    AttendanceEntry() = default;
    AttendanceEntry(qint64 employeeId, qint64 ymd, AttendanceStatus status, double overtime = 0)
        : employeeId(employeeId), ymd(ymd), status(status), overtime(overtime)
    {}

    std::optional<qint64> id;
    qint64 employeeId = 0;  // required
    qint64 ymd = 0;         // required
    AttendanceStatus status = AttendanceStatus::tamGun;
    double overtime = 0;

    static qint64 ymdOf(int year, int month, int day) { return DayKey::of(year, month, day); }

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<AttendanceEntry>& fields();
    static AttendanceEntry fromMap(const MapReader& map);
    RecordMap toMap() const;

    bool operator==(const AttendanceEntry& other) const = default;
};
