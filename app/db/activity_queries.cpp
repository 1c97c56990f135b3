#include "db/activity_queries.h"

#include <QDebug>

#include <exception>

#include "db/database_helper.h"

void ActivityQueries::logActivity(const QString& action, const QString& detail)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    SqliteDatabase& db = m_helper.database();
    const Activity entry(action, m_helper.actor(), detail);
    db.insert(QStringLiteral("activity_log"), entry.toMap());
}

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

QList<AppUser> ActivityQueries::getUsers()
{
    return m_helper.database().query<AppUser>(
        QStringLiteral("SELECT * FROM app_users ORDER BY username"));
}

std::optional<AppUser> ActivityQueries::findUserByUsername(const QString& username)
{
    return m_helper.database().queryOne<AppUser>(
        QStringLiteral("SELECT * FROM app_users WHERE username = ? LIMIT 1"), {username});
}

AppUser ActivityQueries::insertUser(AppUser user)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    user.id = m_helper.database().insert(QStringLiteral("app_users"), user.toMap());
    return user;
}

void ActivityQueries::updateUser(const AppUser& user)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    m_helper.database().update(QStringLiteral("app_users"), user.toMap());
}

void ActivityQueries::deleteUser(qint64 id)
{
    const DataChangeHub::Scope scope(m_helper.changes());
    m_helper.database().deleteById(QStringLiteral("app_users"), id);
}
