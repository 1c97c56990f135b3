/*
 * Goes through the shared connection of DatabaseHelper for its counts, dumps and bare rows, so it
 * sees what the program itself sees, uncommitted changes included. contents() does the reading for
 * dump(). Only deleteElsewhere() opens a second connection to the same file.
 */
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
    // Employees keep their name in another column; id 7 in "projects" is stored as "projects 7".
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
    return contents().join(QLatin1Char('\n'));
}

QStringList contents()
{
    // SQLite's own tables, such as sqlite_sequence, are left out. Ordering by rowid makes two
    // reads comparable line by line, and requires that every table has a rowid.
    SqliteDatabase& db = DatabaseHelper::instance().database();
    QStringList lines;
    for (const RecordMap& table :
         db.rows(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                "name NOT LIKE 'sqlite_%' ORDER BY name"))) {
        const QString name = table.value(u"name").toString();
        for (const RecordMap& row :
             db.rows(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(name))) {
            lines.append(name + QLatin1Char(' ') + QString::fromUtf8(row.toJsonText()));
        }
    }
    return lines;
}

void deleteElsewhere(const QString& table, qint64 id)
{
    // The second connection closes when this pointer goes out of scope.
    const std::unique_ptr<SqliteDatabase> other =
        SqliteDatabase::open(DatabaseHelper::instance().dbFilePath());
    other->deleteById(table, id);
}

}  // namespace DbProbe
