#pragma once

#include <QDate>
#include <QHash>
#include <QList>

#include <memory>

#include <QCoroTask>

#include "engine/attendance_calc.h"
#include "models/advance.h"
#include "models/attendance_entry.h"
#include "models/employee.h"

class DataRepository;

// Attendance and advances, which go through the repository: a client reads and writes the
// office's. One method per thing the attendance screens read or do.
class AttendanceOperations {
public:
    // Where one page reads and writes, taken when it opens: a page opened on a client keeps
    // going to the office after the network settings change, and never writes the office's
    // person ids into this machine's database.
    using Store = std::shared_ptr<DataRepository>;
    static Store currentStore();

    // How many days of the month each person has an entry for, by person id.
    static QCoro::Task<QHash<qint64, int>> daysByPerson(QDate month);
    // Each worker's month, in the given order.
    static QCoro::Task<QList<AttendanceSummary>> monthSummaries(QList<Employee> workers,
                                                                QDate month);

    // One person's entries and advances of a month.
    struct PersonMonth {
        QList<AttendanceEntry> entries;
        QList<Advance> advances;
    };
    static QCoro::Task<PersonMonth> personMonth(Store store, qint64 personId, QDate month);

    // Replaces the person's entry of that day.
    static QCoro::Task<> setDay(Store store, AttendanceEntry entry);
    static QCoro::Task<> clearDay(Store store, qint64 personId, qint64 ymd);
    // Several days in the given order: in one transaction on this machine; on a client one
    // request per day, and a failure stops the rest.
    static QCoro::Task<> setDays(Store store, QList<AttendanceEntry> entries);
    static QCoro::Task<> clearDays(Store store, qint64 personId, QList<qint64> ymds);

    static QCoro::Task<> addAdvance(Store store, Advance advance);
    static QCoro::Task<> deleteAdvance(Store store, qint64 advanceId);

    // The month's payslip (`month` any day of it) saved as `fileName` in the tools folder, laid
    // out and written off the window's thread; yields its path.
    static QCoro::Task<QString> savePayslip(Employee person, AttendanceSummary summary,
                                            QList<Advance> advances, QDate month, QString fileName);
};
