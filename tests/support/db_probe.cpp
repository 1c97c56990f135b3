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

}  // namespace DbProbe
