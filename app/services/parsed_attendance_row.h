#pragma once

#include <QDate>
#include <QString>

#include <optional>

#include "models/attendance_status.h"

// One attendance row of an imported sheet: a person's day, and whose attendance it is.
struct ParsedAttendanceRow {
    static constexpr qint64 kSkip = -1;

    QString name;  // trimmed, never empty
    std::optional<QDate> date;
    std::optional<AttendanceStatus> status;
    // The status cell as written, shown when it cannot be read.
    QString statusText;
    // kSkip, or the id of the person whose day is written.
    qint64 target = kSkip;

    // Only a row with a person, a day and a status is written.
    bool isWritable() const { return target != kSkip && date && status; }
    bool operator==(const ParsedAttendanceRow& other) const = default;
};
