/*
 * Reads and writes the activity log and the user accounts, each through a single statement on the
 * owner's connection.
 */
#include "db/database_helper.h"
#include "services/local_session_service.h"

void DatabaseHelper::logActivity(const QString& action, const QString& detail)
{
    SqliteDatabase& db = database();
    // The actor label is taken from the session when the line is written, not when the log is
    // shown.
    const Activity entry(action, LocalSessionService::instance().actorLabel(), detail);
    db.insert(QStringLiteral("activity_log"), entry.toMap());
}

QList<Activity> DatabaseHelper::getActivityLog()
{
    // Newest first; lines beyond the 200 stay in the table.
    return database().query<Activity>(
        QStringLiteral("SELECT * FROM activity_log ORDER BY ts DESC LIMIT 200"));
}

void DatabaseHelper::clearActivityLog()
{
    database().execute(QStringLiteral("DELETE FROM activity_log"));
}

QList<AppUser> DatabaseHelper::getUsers()
{
    return database().query<AppUser>(QStringLiteral("SELECT * FROM app_users ORDER BY username"));
}

std::optional<AppUser> DatabaseHelper::findUserByUsername(const QString& username)
{
    return database().queryOne<AppUser>(
        QStringLiteral("SELECT * FROM app_users WHERE username = ? LIMIT 1"), {username});
}

AppUser DatabaseHelper::insertUser(AppUser user)
{
    // The parameter is a copy, so a caller that needs the new id must use the returned object.
    user.id = database().insert(QStringLiteral("app_users"), user.toMap());
    return user;
}

void DatabaseHelper::updateUser(const AppUser& user)
{
    database().update(QStringLiteral("app_users"), user.toMap());
}

void DatabaseHelper::deleteUser(qint64 id)
{
    database().deleteById(QStringLiteral("app_users"), id);
}
