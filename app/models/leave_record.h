#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

#include "models/attendance_status.h"
#include "models/leave_type.h"
#include "models/record_fields.h"

// A person's leave from one day to another, both included (table `leave_records`).
class LeaveRecord {
public:
    LeaveRecord() = default;
    LeaveRecord(qint64 employeeId, LeaveType type, qint64 startYmd, qint64 endYmd,
                QString note = {});

    std::optional<qint64> id;
    qint64 employeeId = 0;  // required
    LeaveType type = LeaveType::yillik;
    qint64 startYmd = 0;  // required
    qint64 endYmd = 0;    // required
    QString note;
    qint64 createdAt = 0;

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<LeaveRecord>& fields();
    static LeaveRecord fromMap(const MapReader& map);
    RecordMap toMap() const;

    // Local midnight of the first and of the last day.
    QDateTime start() const;
    QDateTime end() const;
    // Calendar days from start to end, both included (0 or less for a reversed record).
    qint64 dayCount() const;
    // The day keys of the leave, for writing them to the attendance sheet. Refuses a start
    // after the end.
    QList<qint64> dayKeys() const;
    // How the leave's days show on the attendance sheet.
    AttendanceStatus attendanceStatus() const
    {
        return type == LeaveType::raporlu ? AttendanceStatus::raporlu : AttendanceStatus::izinli;
    }

    bool operator==(const LeaveRecord& other) const = default;
};
