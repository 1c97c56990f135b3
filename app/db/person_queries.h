#pragma once

#include <QHash>
#include <QList>

#include <optional>
#include <utility>

#include "models/advance.h"
#include "models/attendance_entry.h"
#include "models/employee.h"
#include "models/leave_record.h"
#include "models/performance_review.h"

class DatabaseHelper;

// The person table `employees` and the personnel tables that hang off a person: attendance,
// advances, leave records and performance reviews.
class PersonQueries {
public:
    explicit PersonQueries(DatabaseHelper& helper) : m_helper(helper) {}
    PersonQueries(const PersonQueries&) = delete;
    PersonQueries& operator=(const PersonQueries&) = delete;

    // A grouped result: person id → that person's records, persons in the order of their first
    // row, each list in the query's order.
    template <class R>
    using PersonGroups = QList<std::pair<qint64, QList<R>>>;

    QList<Employee> getEmployees();
    // Person id → full name, read from those two columns alone.
    QHash<qint64, QString> getEmployeeNames();
    // Every person in table order, its id and role alone.
    QList<EmployeeRole> getEmployeeRoles();
    // Every person by full name, as getEmployees, with only the id and the name; the other
    // fields keep their defaults.
    QList<Employee> getEmployeeNamesByName();
    std::optional<Employee> getEmployeeById(qint64 id);
    // Yields the record with its new id set. A role outside Employee::roles() is refused
    // (InvalidInputError with Employee::kUnknownRole).
    Employee insertEmployee(const Employee& employee);
    // A person that is gone fails with RecordGoneError; a role as insertEmployee refuses it.
    int updateEmployee(const Employee& employee);
    // Refuses (AppError with the sentence for the user) while the person has current-account
    // movements, quotes, cheques or purchase invoices; otherwise removes the person's dependent
    // rows, clears every link to the person and deletes the person, in one transaction.
    void deleteEmployee(qint64 id);
    QList<AttendanceEntry> getAttendanceMonth(int year, int month);
    QList<AttendanceEntry> getAttendanceForEmployeeMonth(qint64 employeeId, int year, int month);
    // Replaces the person's row of that day, if any.
    void setAttendance(const AttendanceEntry& entry);
    // A day without a row is no error; a person that is not there is refused with
    // MissingRecordError, a day that does not exist with InvalidInputError.
    void clearAttendance(qint64 employeeId, qint64 ymd);
    // Several days in one transaction, in the given order, each as setAttendance.
    void setAttendances(const QList<AttendanceEntry>& entries);
    // Several days of one person in one transaction, each as clearAttendance.
    void clearAttendances(qint64 employeeId, const QList<qint64>& ymds);
    void insertAdvance(const Advance& advance);
    void deleteAdvance(qint64 id);
    QList<Advance> getAdvancesForEmployeeMonth(qint64 employeeId, int year, int month);
    QList<Advance> getAdvancesMonth(int year, int month);
    QList<LeaveRecord> getLeaveRecords(qint64 employeeId);
    PersonGroups<LeaveRecord> getAllLeaveRecordsGrouped();
    qint64 insertLeaveRecord(const LeaveRecord& record);
    void deleteLeaveRecord(qint64 id);
    // The person's attendance of every day of the leave, then the record, in one transaction:
    // the days are cleared whatever they were changed to since.
    void deleteLeaveRecordAndDays(const LeaveRecord& record);
    QList<PerformanceReview> getPerformanceReviews(qint64 employeeId);
    PersonGroups<PerformanceReview> getAllPerformanceReviewsGrouped();
    qint64 insertPerformanceReview(const PerformanceReview& review);
    void deletePerformanceReview(qint64 id);

private:
    static void requireKnownRole(const Employee& employee);

    DatabaseHelper& m_helper;
};
