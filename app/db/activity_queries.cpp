/*
 * Stores and reads the activity log and the user accounts. Each write opens a DataChangeHub scope
 * before it touches the database, and the scope lasts until the method returns. logAfterCommit
 * goes through logActivity and adds only the error handling. Inserting or updating an account
 * first checks the person it names through LinkedRecords, then writes the row, then commits.
 */
#include "db/activity_queries.h"

#include <QDebug>

#include <exception>

#include "db/database_helper.h"
#include "db/linked_records.h"
#include "utils/app_error.h"

void ActivityQueries::logActivity(const QString& action, const QString& detail)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    SqliteDatabase& db = m_helper.database();
    const Activity entry(action, m_helper.actor(), detail);
    db.insert(QStringLiteral("activity_log"), entry.toMap());
}

// The detail is a callback, so its text is built inside the try block, where a failing read is
// caught like a failing insert. Only exceptions derived from std::exception are held back; others
// still reach the caller.
void ActivityQueries::logAfterCommit(const QString& action, const std::function<QString()>& detail)
{
    try {
        logActivity(action, detail());
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("Etkinlik kaydı yazılamadı (") + action +
                                    QStringLiteral("):")
                             << QString::fromUtf8(error.what());
    }
}

QList<Activity> ActivityQueries::getActivityLog()
{
    return m_helper.database().query<Activity>(
        QStringLiteral("SELECT * FROM activity_log ORDER BY ts DESC LIMIT 200"));
}

void ActivityQueries::clearActivityLog()
{
    const DataChangeHub::Scope scope(m_helper.changes());
    m_helper.database().execute(QStringLiteral("DELETE FROM activity_log"));
}

// TURKCE is not one of SQLite's built-in collations, so the connection needs it registered before
// this query runs.
QList<AppUser> ActivityQueries::getUsers()
{
    return m_helper.database().query<AppUser>(
        QStringLiteral("SELECT * FROM app_users ORDER BY username COLLATE TURKCE"));
}

std::optional<AppUser> ActivityQueries::findUserByUsername(const QString& username)
{
    return m_helper.database().queryOne<AppUser>(
        QStringLiteral("SELECT * FROM app_users WHERE username = ? LIMIT 1"), {username});
}

namespace {

// An account without an employeeId passes. The function has the shape that passHeld calls, so one
// rule serves both the stored row and the new one.
void requirePerson(const LinkedRecords& links, const AppUser& user)
{
    links.requireIfSet(LinkedRecords::Kind::person, user.employeeId);
}

}  // namespace

AppUser ActivityQueries::insertUser(AppUser user)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    LinkedRecords links(m_helper.database());
    requirePerson(links, user);
    user.id = m_helper.database().insert(QStringLiteral("app_users"), user.toMap());
    links.commit();
    return user;
}

void ActivityQueries::updateUser(const AppUser& user)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    SqliteDatabase& db = m_helper.database();
    LinkedRecords links(db);
    // An account deleted meanwhile reads as gone; the person it names already passes.
    const QList<AppUser> stored =
        user.id
            ? db.query<AppUser>(QStringLiteral("SELECT * FROM app_users WHERE id = ?"), {*user.id})
            : QList<AppUser>();
    // An account without an id and an id with no row both end here.
    if (stored.isEmpty()) {
        throw RecordGoneError();
    }
    // This has to come before requirePerson. If the stored account names person 7 and that person
    // has since been deleted, saving it with 7 still passes, while a change to person 9 requires
    // that 9 exists.
    links.passHeld(stored.first(), requirePerson);
    requirePerson(links, user);
    db.update(QStringLiteral("app_users"), user.toMap());
    links.commit();
}

void ActivityQueries::deleteUser(qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    m_helper.database().deleteById(QStringLiteral("app_users"), id);
}
