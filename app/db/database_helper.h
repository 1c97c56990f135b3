#pragma once

#include <QString>

#include <exception>
#include <functional>
#include <memory>

#include "db/sql_transaction.h"
#include "db/sqlite_database.h"
#include "models/activity.h"

// The one owner of the database file "mirvel.db" in the program folder. Opens it once,
// creates or upgrades its schema on that open, and runs every query of the program.
// Operations run synchronously and throw DatabaseError (or AppError) on failure.
//
// The query families live in their own files (database_helper_<family>.cpp); their
// declarations are grouped below, one block a family.
class DatabaseHelper {
public:
    static constexpr int kSchemaVersion = 60;

    static DatabaseHelper& instance();

    // The open connection; the first access opens the file. A failed open repeats its error
    // on every access until close().
    SqliteDatabase& database();
    // The database file's full path; creates the folder but not the file.
    QString dbFilePath();
    // Closes the connection and forgets a failed open; the next access opens the file again.
    void close();
    bool isOpen() const { return m_db != nullptr; }

    // Test seams: replace the creation and upgrade steps; empty functions restore the real ones.
    using CreateStep = std::function<void(SqliteDatabase&, int newVersion)>;
    using UpgradeStep = std::function<void(SqliteDatabase&, int oldVersion, int newVersion)>;
    void setSchemaStepsForTesting(CreateStep create, UpgradeStep upgrade);
    // How many times the file was opened during this run.
    int openCount() const { return m_openCount; }

    // Schema (database_helper_schema.cpp)
    static void onCreate(SqliteDatabase& db, int newVersion);
    static void onUpgrade(SqliteDatabase& db, int oldVersion, int newVersion);

    // Documents (database_helper_documents.cpp)

    // Activity log, local session and user accounts (database_helper_activity.cpp)
    // Writes one log line with the local profile's actor; call it after the change it
    // describes (after the commit of a transaction, never inside it).
    void logActivity(const QString& action, const QString& detail = {});
    // The newest 200 lines, newest first.
    QList<Activity> getActivityLog();
    void clearActivityLog();

    // Persons and HR (database_helper_persons.cpp)
    // Records are named with their class key at first use, so this header needs no includes.
    // A grouped result: person id → that person's records, persons in the order of their first
    // row, each list in the query's order.
    template <class R>
    using PersonGroups = QList<std::pair<qint64, QList<R>>>;
    QList<class Employee> getEmployees();
    std::optional<Employee> getEmployeeById(qint64 id);
    // Yields the record with its new id set.
    Employee insertEmployee(const Employee& employee);
    int updateEmployee(const Employee& employee);
    // Refuses (AppError with the sentence for the user) while the person has current-account
    // movements, quotes, cheques or purchase invoices; otherwise removes the person's dependent
    // rows, clears every link to the person and deletes the person, in one transaction.
    void deleteEmployee(qint64 id);
    QList<class AttendanceEntry> getAttendanceMonth(int year, int month);
    QList<AttendanceEntry> getAttendanceForEmployeeMonth(qint64 employeeId, int year, int month);
    // Replaces the person's row of that day, if any.
    void setAttendance(const AttendanceEntry& entry);
    void clearAttendance(qint64 employeeId, qint64 ymd);
    void insertAdvance(const class Advance& advance);
    void deleteAdvance(qint64 id);
    QList<Advance> getAdvancesForEmployeeMonth(qint64 employeeId, int year, int month);
    QList<Advance> getAdvancesMonth(int year, int month);
    QList<class LeaveRecord> getLeaveRecords(qint64 employeeId);
    PersonGroups<LeaveRecord> getAllLeaveRecordsGrouped();
    qint64 insertLeaveRecord(const LeaveRecord& record);
    void deleteLeaveRecord(qint64 id);
    QList<class PerformanceReview> getPerformanceReviews(qint64 employeeId);
    PersonGroups<PerformanceReview> getAllPerformanceReviewsGrouped();
    qint64 insertPerformanceReview(const PerformanceReview& review);
    void deletePerformanceReview(qint64 id);

    // Tasks, notes, assignments and crews (database_helper_tasks.cpp)
    QList<class TaskItem> getTasks();
    qint64 insertTask(const TaskItem& task);
    void updateTask(const TaskItem& task);
    void deleteTask(qint64 id);
    // Newest first.
    QList<class StickyNote> getStickyNotes();
    // Yields the record with its new id set.
    StickyNote insertStickyNote(const StickyNote& note);
    int updateStickyNote(const StickyNote& note);
    void deleteStickyNote(qint64 id);
    // Items still held first, then returned, then lost; each group newest hand-over first.
    QList<class ZimmetKaydi> getAllZimmetKayitlari();
    QList<ZimmetKaydi> getZimmetKayitlari(qint64 employeeId);
    // Yields the record with its new id set.
    ZimmetKaydi insertZimmetKaydi(const ZimmetKaydi& kayit);
    int updateZimmetKaydi(const ZimmetKaydi& kayit);
    void deleteZimmetKaydi(qint64 id);
    // Every subcontractor's crew in storage order.
    QList<class TaseronCalisani> getAllTaseronCalisanlari();
    // One subcontractor's crew by name.
    QList<TaseronCalisani> getTaseronCalisanlari(qint64 taseronEmployeeId);
    qint64 insertTaseronCalisani(const TaseronCalisani& calisan);
    void updateTaseronCalisani(const TaseronCalisani& calisan);
    void deleteTaseronCalisani(qint64 id);

    // Cash (database_helper_cash.cpp)

    // Current accounts, reconciliations, cheques and recurring rules (database_helper_cari.cpp)

    // Stock (database_helper_stock.cpp)

    // Trade (database_helper_trade.cpp)

    // Projects (database_helper_projects.cpp)

    // Site reports, contracts and purchase requests (database_helper_site.cpp)

    // Approval requests (database_helper_approvals.cpp)

    // Service, equipment and vehicles (database_helper_service.cpp)

private:
    DatabaseHelper() = default;
    std::unique_ptr<SqliteDatabase> initDatabase();

    std::unique_ptr<SqliteDatabase> m_db;
    std::exception_ptr m_failure;
    CreateStep m_createStep;
    UpgradeStep m_upgradeStep;
    int m_openCount = 0;
};
