#include "support/db_probe.h"

#include "db/database_helper.h"

namespace DbProbe {

int count(const QString& table)
{
    return DatabaseHelper::instance()
        .database()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table)
        .toInt();
}

QList<LogLine> activityLines()
{
    QList<LogLine> lines;
    for (const RecordMap& row : DatabaseHelper::instance().database().rows(
             QStringLiteral("SELECT action, detail FROM activity_log ORDER BY id"))) {
        lines.append({row.value(u"action").toString(), row.value(u"detail").toString()});
    }
    return lines;
}

void addRows(const QString& table, const QList<qint64>& ids)
{
    const QString nameColumn =
        table == QLatin1String("employees") ? QStringLiteral("fullName") : QStringLiteral("name");
    for (const qint64 id : ids) {
        DatabaseHelper::instance().database().execute(
            QStringLiteral("INSERT INTO %1 (id, %2, createdAt) VALUES (?, ?, 0)")
                .arg(table, nameColumn),
            {id, QStringLiteral("%1 %2").arg(table).arg(id)});
    }
}

void removeRows(const QString& table, const QList<qint64>& ids)
{
    for (const qint64 id : ids) {
        DatabaseHelper::instance().database().execute(
            QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(table), {id});
    }
}

QString dump()
{
    SqliteDatabase& db = DatabaseHelper::instance().database();
    QString text;
    for (const RecordMap& table : db.rows(
             QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))) {
        const QString name = table.value(u"name").toString();
        text += QStringLiteral("[") + name + QStringLiteral("]\n");
        for (const RecordMap& row : db.rows(QStringLiteral("SELECT * FROM \"%1\"").arg(name))) {
            for (const auto& [column, value] : row.entries()) {
                text += column + QLatin1Char('=') + value.toString() + QLatin1Char(' ');
            }
            text += QLatin1Char('\n');
        }
    }
    return text;
}

}  // namespace DbProbe
