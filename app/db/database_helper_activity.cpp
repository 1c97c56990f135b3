#include "db/database_helper.h"
#include "services/local_session_service.h"

void DatabaseHelper::logActivity(const QString& action, const QString& detail) {
    SqliteDatabase& db = database();
    const Activity entry(action, LocalSessionService::instance().actorLabel(), detail);
    db.insert(QStringLiteral("activity_log"), entry.toMap());
}

QList<Activity> DatabaseHelper::getActivityLog() {
    return database().query<Activity>(
        QStringLiteral("SELECT * FROM activity_log ORDER BY ts DESC LIMIT 200"));
}

void DatabaseHelper::clearActivityLog() {
    database().execute(QStringLiteral("DELETE FROM activity_log"));
}
