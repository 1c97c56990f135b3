#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>

#include <exception>

#include <QCoroTask>

#include "models/employee.h"
#include "models/leave_balance.h"
#include "models/leave_record.h"

// Leave records, kept in this machine's database, and the attendance days a leave marks. A
// client machine is not offered the area (its workers are the office's persons), so every write
// is refused there.
class LeaveOperations {
public:
    // This year's balance of each worker that has an id, by person id: the records that start
    // in the year of `now`, against the entitlement of the worker's years of service. One read
    // of all leave, however many workers.
    static QCoro::Task<QHash<qint64, LeaveBalance>> balances(QList<Employee> workers);
    // The person's leave, the latest start first.
    static QCoro::Task<QList<LeaveRecord>> records(qint64 personId);

    // The balance of the records that start in the year of `now`.
    static LeaveBalance yearBalance(const QList<LeaveRecord>& records,
                                    std::optional<qint64> startDate, const QDateTime& now);

    // Stores the record, then marks each of its calendar days `izinli` (`raporlu` for a medical
    // report) with no overtime, replacing what the day held. Refuses an end before the start.
    // When the days cannot be written the record stays stored and the failure, "Puantaj
    // kaydedilemedi …", is thrown; deleting the record clears its days. Yields the stored record.
    static QCoro::Task<LeaveRecord> add(LeaveRecord record);
    // Whether add()'s `failure` came after the record was stored: its days were not written.
    static bool storedDespite(const std::exception_ptr& failure);
    // Clears the attendance of each of the leave's days and deletes the record, in one
    // transaction.
    static QCoro::Task<> remove(LeaveRecord record);
};
