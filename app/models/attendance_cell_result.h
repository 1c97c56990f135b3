#pragma once

#include <optional>

#include "models/attendance_status.h"

// The answer of the attendance cell editor (not stored): the chosen status with the overtime
// hours, or the removal of the day's entry.
struct AttendanceCellResult {
    std::optional<AttendanceStatus> status;
    double overtime = 0;
    bool clear = false;  // status is then absent and overtime 0

    static AttendanceCellResult chosen(AttendanceStatus status, double overtime)
    {
        return {status, overtime, false};
    }
    static AttendanceCellResult cleared() { return {std::nullopt, 0, true}; }

    bool operator==(const AttendanceCellResult& other) const = default;
};
