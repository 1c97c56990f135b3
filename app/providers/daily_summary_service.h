#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <QCoroTask>

#include "models/attendance_entry.h"
#include "models/cash_entry.h"
#include "models/employee.h"
#include "models/task_item.h"

class AppState;

// Today's short plain-text summary to copy or send: attendance, cash, agenda and documents.
// Never stored.
class DailySummaryService {
public:
    // Attendance and tasks through the current repository (the office's on a client), cash
    // from this machine's database, documents and workers through the app state. Fails whole
    // when any read fails, but for an attendance the office refuses to this login, which the
    // text leaves out.
    static QCoro::Task<QString> build(AppState& state);

    // The text, lines joined by a line feed, without one after the last. Without
    // `attendanceRead` (this login may not read it) there is no attendance line: the day is
    // not told as nobody's.
    static QString buildText(const QString& companyName, const QDateTime& now, int expiredCount,
                             int expiringCount, const QList<TaskItem>& doneToday,
                             const QList<TaskItem>& dueToday,
                             const QList<AttendanceEntry>& todayAttendance,
                             const QList<CashEntry>& todayCash, const QList<Employee>& workers,
                             bool attendanceRead = true);

    // The status word of the breakdown: the label in lower case, the dotted İ as a plain i.
    static QString statusWord(AttendanceStatus status);
};
