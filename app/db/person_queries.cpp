/*
 * Reads and writes the employees table and the personnel tables that point at it. Reads turn rows
 * into records or, for names and roles, step through a two-column statement by hand; the month
 * reads share one pair of day bounds. Writes that name a person or a day check them in the
 * transaction that stores the row, so a failed check leaves nothing behind. Deleting a person is
 * the widest path: a search for financial rows first, then one transaction over the dependent
 * rows, the links and the person.
 */
#include "db/person_queries.h"

#include <QHash>

#include <cmath>

#include "db/announced_writes.h"
#include "utils/app_error.h"
#include "utils/refused_input.h"
#include "utils/day_key.h"

namespace {

// Groups records by their person, keeping the order of each person's first record.
template <class R>
PersonQueries::PersonGroups<R> groupByEmployee(const QList<R>& records)
{
    // slot maps a person id to that person's index in groups. An index stays right while the list
    // grows, where a reference into it could dangle after an append. Records of persons 7, 3, 7
    // give two groups: 7 with the first and third record, then 3 with the second.
    PersonQueries::PersonGroups<R> groups;
    QHash<qint64, qsizetype> slot;
    for (const R& record : records) {
        auto found = slot.constFind(record.employeeId);
        if (found == slot.constEnd()) {
            found = slot.insert(record.employeeId, groups.size());
            groups.append(std::pair<qint64, QList<R>>(record.employeeId, {}));
        }
        groups[*found].second.append(record);
    }
    return groups;
}

// Both bounds of the month in the order BETWEEN ? AND ? takes them; BETWEEN includes both ends.
// Queries that also filter by person put the id in front of this list, to match their
// placeholders.
QVariantList monthArgs(int year, int month)
{
    const auto [from, to] = DayKey::monthRange(year, month);
    return {from, to};
}

// Where a person's financial history is kept, in the order the guard looks.
struct HistoryTable {
    const char* table;
    const char* column;
    const char* label;
};
// The first table with a match ends the search, so a person with both a movement and a quote is
// told of the movement. Quotes name the person as customerId, which is why the column is kept per
// table.
constexpr HistoryTable kFinancialHistory[] = {
    {"cari_hareketleri", "employeeId", "cari hareketi"},
    {"teklifler", "customerId", "teklifi"},
    {"cek_senet", "employeeId", "çek/senedi"},
    {"alis_faturalari", "employeeId", "alış faturası"},
};

// The person's own rows, removed with the person.
constexpr const char* kDependentTables[] = {
    "leave_records",  "performance_reviews", "zimmet_kayitlari", "attendance",     "advances",
    "onay_talepleri", "irsaliyeler",         "salary_payments",  "cari_mutabakat",
};

// Links to the person that other records keep; they stay and lose the person.
struct Link {
    const char* table;
    const char* column;
};
constexpr Link kLinks[] = {
    {"documents", "employeeId"},      {"projects", "customerId"}, {"app_users", "employeeId"},
    {"vehicles", "assignedDriverId"}, {"tasks", "assignedTo"},    {"sozlesmeler", "employeeId"},
};

constexpr double kHoursInADay = 24;

void guardEmployeeHasNoFinancialHistory(SqliteDatabase& db, qint64 id)
{
    for (const HistoryTable& history : kFinancialHistory) {
        // SQL cannot bind table or column names, so they are spliced in from the constants above,
        // while the id is bound. Selecting the literal 1 makes a matching row yield a non-null
        // value, so an invalid result means no row.
        const QVariant found =
            db.scalar(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                          .arg(QLatin1String(history.table), QLatin1String(history.column)),
                      {id});
        if (found.isValid()) {
            throw AppError(QStringLiteral("Bu kişinin ") + QString::fromUtf8(history.label) +
                           QStringLiteral(" var — önce onları silin ya da başka bir kişiye "
                                          "taşıyın, sonra kişiyi silin."));
        }
    }
}

}  // namespace

// TURKCE is not one of SQLite's built-in collations; it must be registered on the connection or
// this statement fails.
QList<Employee> PersonQueries::getEmployees()
{
    return m_helper.database().query<Employee>(
        QStringLiteral("SELECT * FROM employees ORDER BY fullName COLLATE TURKCE ASC"));
}

QHash<qint64, QString> PersonQueries::getEmployeeNames()
{
    // Both columns are typed (the rowid, a TEXT NOT NULL), so they are read by position
    // without the record kit's name lookups.
    SqlStatement statement =
        m_helper.database().prepare(QStringLiteral("SELECT id, fullName FROM employees"));
    QHash<qint64, QString> names;
    while (statement.step()) {
        names.insert(statement.columnInt(0), statement.columnText(1));
    }
    return names;
}

QList<EmployeeRole> PersonQueries::getEmployeeRoles()
{
    // As the names: a rowid and a TEXT NOT NULL, read by position into two fields a row, not
    // a whole person of empty texts.
    SqlStatement statement =
        m_helper.database().prepare(QStringLiteral("SELECT id, role FROM employees"));
    QList<EmployeeRole> roles;
    while (statement.step()) {
        roles.append({statement.columnInt(0), statement.columnText(1)});
    }
    return roles;
}

QList<Employee> PersonQueries::getEmployeeNamesByName()
{
    SqlStatement statement = m_helper.database().prepare(
        QStringLiteral("SELECT id, fullName FROM employees ORDER BY fullName COLLATE TURKCE ASC"));
    QList<Employee> persons;
    while (statement.step()) {
        Employee& person = persons.emplace_back();
        person.id = statement.columnInt(0);
        person.fullName = statement.columnText(1);
    }
    return persons;
}

std::optional<Employee> PersonQueries::getEmployeeById(qint64 id)
{
    return m_helper.database().queryOne<Employee>(
        QStringLiteral("SELECT * FROM employees WHERE id = ? LIMIT 1"), {id});
}

// The role is checked before anything is written, so a refused person leaves the table as it was.
// The argument keeps its own id; only the returned copy carries the new one.
Employee PersonQueries::insertEmployee(const Employee& employee)
{
    requireKnownRole(employee);
    const DataChangeHub::Scope scope(m_helper.changes());
    Employee stored = employee;
    stored.id = m_helper.database().insert(QStringLiteral("employees"), employee.toMap());
    return stored;
}

int PersonQueries::updateEmployee(const Employee& employee)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    SqliteDatabase& db = m_helper.database();
    // Opened before the checks, so that the person found by requireEdited is still there when the
    // update runs in the same transaction. A throw on the way skips the commit and the change is
    // undone.
    LinkedRecords links(db);
    // A person deleted meanwhile reads as gone, whatever else the change says.
    links.requireEdited(QStringLiteral("employees"), employee.id);
    requireKnownRole(employee);
    const int changed = db.update(QStringLiteral("employees"), employee.toMap());
    links.commit();
    return changed;
}

void PersonQueries::requireKnownRole(const Employee& employee)
{
    if (!Employee::roles().contains(employee.role)) {
        throw InvalidInputError(Employee::kUnknownRole);
    }
}

// Refusal comes first, before the transaction, so a person with financial history is left
// untouched. After that the order is dependent rows, links, person, and the commit makes them take
// effect together; an exception in between ends it without the commit.
void PersonQueries::deleteEmployee(qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    SqliteDatabase& db = m_helper.database();
    guardEmployeeHasNoFinancialHistory(db, id);

    SqlTransaction transaction(db);
    for (const char* table : kDependentTables) {
        db.execute(QStringLiteral("DELETE FROM %1 WHERE employeeId = ?").arg(QLatin1String(table)),
                   {id});
    }
    db.execute(QStringLiteral("DELETE FROM taseron_calisanlari WHERE taseronEmployeeId = ?"), {id});
    for (const Link& link : kLinks) {
        // %2 stands twice and both are replaced: for vehicles this reads UPDATE vehicles SET
        // assignedDriverId = NULL WHERE assignedDriverId = ?. The id is bound once.
        db.execute(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %2 = ?")
                       .arg(QLatin1String(link.table), QLatin1String(link.column)),
                   {id});
    }
    db.deleteById(QStringLiteral("employees"), id);
    transaction.commit();
}

QList<AttendanceEntry> PersonQueries::getAttendanceMonth(int year, int month)
{
    return m_helper.database().query<AttendanceEntry>(
        QStringLiteral("SELECT * FROM attendance WHERE ymd BETWEEN ? AND ?"),
        monthArgs(year, month));
}

QList<AttendanceEntry> PersonQueries::getAttendanceForEmployeeMonth(qint64 employeeId, int year,
                                                                    int month)
{
    return m_helper.database().query<AttendanceEntry>(
        QStringLiteral("SELECT * FROM attendance WHERE employeeId = ? AND ymd BETWEEN ? AND ?"),
        QVariantList{employeeId} + monthArgs(year, month));
}

void PersonQueries::setAttendance(const AttendanceEntry& entry)
{
    setAttendances({entry});
}

void PersonQueries::clearAttendance(qint64 employeeId, qint64 ymd)
{
    clearAttendances(employeeId, {ymd});
}

// All entries share one transaction, and each is checked just before its own insert. If the third
// of five is refused, the first two are undone as well. Two entries for the same person and day
// leave the later one, since the insert replaces; an empty list writes nothing.
void PersonQueries::setAttendances(const QList<AttendanceEntry>& entries)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    SqliteDatabase& db = m_helper.database();
    LinkedRecords links(db);
    for (const AttendanceEntry& entry : entries) {
        links.require(LinkedRecords::Kind::person, entry.employeeId);
        LinkedRecords::requireDay(entry.ymd);
        // A number that is not one at all is the statement's to refuse, naming its column.
        if (std::isfinite(entry.overtime) &&
            (entry.overtime < 0 || entry.overtime > kHoursInADay)) {
            // Both ends are allowed: 0 and 24 pass, -1 and 24.5 are refused.
            throw InvalidInputError(QStringLiteral("Fazla mesai bir günde 24 saati geçemez."));
        }
        // The (employeeId, ymd) pair is unique: the day's old row goes, the new one gets a new id.
        db.insert(QStringLiteral("attendance"), entry.toMap(), SqliteDatabase::OnConflict::Replace);
    }
    links.commit();
}

void PersonQueries::clearAttendances(qint64 employeeId, const QList<qint64>& ymds)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    SqliteDatabase& db = m_helper.database();
    // As every write naming a person or a day: one that is not there is refused, not cleared.
    LinkedRecords links(db);
    // Checked once and outside the loop, so an unknown person is refused even when ymds is empty.
    links.require(LinkedRecords::Kind::person, employeeId);
    for (const qint64 ymd : ymds) {
        LinkedRecords::requireDay(ymd);
        db.execute(QStringLiteral("DELETE FROM attendance WHERE employeeId = ? AND ymd = ?"),
                   {employeeId, ymd});
    }
    links.commit();
}

void PersonQueries::insertAdvance(const Advance& advance)
{
    // The checks an advance needs, handed to insertLinked: the person must exist and ymd must be a
    // real day. The stored record that comes back is dropped, so the caller does not learn the new
    // id.
    insertLinked(m_helper, advance, [](const LinkedRecords& links, const Advance& advance) {
        links.require(LinkedRecords::Kind::person, advance.employeeId);
        LinkedRecords::requireDay(advance.ymd);
    });
}

void PersonQueries::deleteAdvance(qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    m_helper.database().deleteById(QStringLiteral("advances"), id);
}

QList<Advance> PersonQueries::getAdvancesForEmployeeMonth(qint64 employeeId, int year, int month)
{
    return m_helper.database().query<Advance>(
        QStringLiteral("SELECT * FROM advances WHERE employeeId = ? AND ymd BETWEEN ? AND ? "
                       "ORDER BY ymd ASC"),
        QVariantList{employeeId} + monthArgs(year, month));
}

QList<Advance> PersonQueries::getAdvancesMonth(int year, int month)
{
    return m_helper.database().query<Advance>(
        QStringLiteral("SELECT * FROM advances WHERE ymd BETWEEN ? AND ?"), monthArgs(year, month));
}

QList<LeaveRecord> PersonQueries::getLeaveRecords(qint64 employeeId)
{
    return m_helper.database().query<LeaveRecord>(
        QStringLiteral("SELECT * FROM leave_records WHERE employeeId = ? ORDER BY startYmd DESC"),
        {employeeId});
}

// The grouping keeps the query's order, so persons come by their latest leave start. Leaves
// starting 20240610 (person 3), 20240501 (person 7) and 20240110 (person 3) give person 3 with two
// records, then person 7 with one.
PersonQueries::PersonGroups<LeaveRecord> PersonQueries::getAllLeaveRecordsGrouped()
{
    return groupByEmployee(m_helper.database().query<LeaveRecord>(
        QStringLiteral("SELECT * FROM leave_records ORDER BY startYmd DESC")));
}

qint64 PersonQueries::insertLeaveRecord(const LeaveRecord& record)
{
    // insertLinked returns the stored record; its id is an optional, and the dereference counts on
    // the insert having filled it.
    return *insertLinked(m_helper, record,
                         [](const LinkedRecords& links, const LeaveRecord& record) {
                             links.require(LinkedRecords::Kind::person, record.employeeId);
                             LinkedRecords::requireDay(record.startYmd);
                             LinkedRecords::requireDay(record.endYmd);
                         })
                .id;
}

void PersonQueries::deleteLeaveRecord(qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    m_helper.database().deleteById(QStringLiteral("leave_records"), id);
}

void PersonQueries::deleteLeaveRecordAndDays(const LeaveRecord& record)
{
    // The days come from the record as passed, not from the stored row, so it must hold the dates
    // the leave was saved with, or other days are cleared.
    const QList<qint64> days = record.dayKeys();
    const DataChangeHub::Scope scope(m_helper.changes());
    SqliteDatabase& db = m_helper.database();
    SqlTransaction transaction(db);
    for (const qint64 ymd : days) {
        db.execute(QStringLiteral("DELETE FROM attendance WHERE employeeId = ? AND ymd = ?"),
                   {record.employeeId, ymd});
    }
    // A record that was never stored has no id; its days are still cleared and only this step is
    // skipped.
    if (record.id) {
        db.deleteById(QStringLiteral("leave_records"), *record.id);
    }
    transaction.commit();
}

QList<PerformanceReview> PersonQueries::getPerformanceReviews(qint64 employeeId)
{
    return m_helper.database().query<PerformanceReview>(
        QStringLiteral("SELECT * FROM performance_reviews WHERE employeeId = ? "
                       "ORDER BY year DESC, quarter DESC"),
        {employeeId});
}

PersonQueries::PersonGroups<PerformanceReview> PersonQueries::getAllPerformanceReviewsGrouped()
{
    return groupByEmployee(m_helper.database().query<PerformanceReview>(
        QStringLiteral("SELECT * FROM performance_reviews ORDER BY year DESC, quarter DESC")));
}

qint64 PersonQueries::insertPerformanceReview(const PerformanceReview& review)
{
    // A review names only a person, so naming builds the check from the employeeId member and no
    // lambda is needed.
    return *insertLinked(m_helper, review,
                         naming(LinkedRecords::Kind::person, &PerformanceReview::employeeId))
                .id;
}

void PersonQueries::deletePerformanceReview(qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    m_helper.database().deleteById(QStringLiteral("performance_reviews"), id);
}
