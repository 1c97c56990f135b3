#include "db/sqlite_database.h"

#include <sqlite3.h>

#include "utils/app_error.h"

std::unique_ptr<SqliteDatabase> SqliteDatabase::open(const QString& path)
{
    // The connection lives on the UI thread alone, so SQLite need not lock it on every call.
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(path.toUtf8().constData(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message =
            db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw DatabaseError(message + QStringLiteral(" (") + path + QLatin1Char(')'), rc);
    }
    sqlite3_extended_result_codes(db, 0);
    return std::unique_ptr<SqliteDatabase>(new SqliteDatabase(db, path));
}

SqliteDatabase::~SqliteDatabase()
{
    sqlite3_close_v2(m_db);
}

SqlStatement SqliteDatabase::prepare(const QString& sql)
{
    return SqlStatement(m_db, sql);
}

int SqliteDatabase::execute(const QString& sql, const QVariantList& args)
{
    SqlStatement statement = prepare(sql);
    statement.bindAll(args);
    while (statement.step()) {
    }
    return changes();
}

void SqliteDatabase::executeScript(const QString& sql)
{
    char* error = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errstr(rc));
        sqlite3_free(error);
        throw DatabaseError(message, rc);
    }
}

qint64 SqliteDatabase::lastInsertId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

int SqliteDatabase::changes() const
{
    return sqlite3_changes(m_db);
}

int SqliteDatabase::userVersion()
{
    return scalar(QStringLiteral("PRAGMA user_version")).toInt();
}

void SqliteDatabase::setUserVersion(int version)
{
    // PRAGMA takes no placeholder; the value is an integer of ours.
    executeScript(QStringLiteral("PRAGMA user_version = %1").arg(version));
}

qint64 SqliteDatabase::insert(const QString& table, const RecordMap& map)
{
    QStringList columns;
    QStringList marks;
    QVariantList values;
    for (const auto& [key, value] : map.entries()) {
        if (key == QLatin1String("id")) {
            continue;
        }
        columns.append(QLatin1Char('"') + key + QLatin1Char('"'));
        marks.append(QStringLiteral("?"));
        values.append(value);
    }
    const QString sql =
        columns.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table)
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    execute(sql, values);
    return lastInsertId();
}

int SqliteDatabase::update(const QString& table, const RecordMap& map)
{
    QStringList assignments;
    QVariantList values;
    for (const auto& [key, value] : map.entries()) {
        assignments.append(QLatin1Char('"') + key + QStringLiteral("\" = ?"));
        values.append(value);
    }
    values.append(map.value(u"id"));
    return execute(QStringLiteral("UPDATE %1 SET %2 WHERE id = ?")
                       .arg(table, assignments.join(QStringLiteral(", "))),
                   values);
}

int SqliteDatabase::deleteById(const QString& table, qint64 id)
{
    return execute(QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(table), {id});
}

QList<RecordMap> SqliteDatabase::rows(const QString& sql, const QVariantList& args)
{
    SqlStatement statement = prepare(sql);
    statement.bindAll(args);
    QList<RecordMap> result;
    while (statement.step()) {
        result.append(statement.row());
    }
    return result;
}

QVariant SqliteDatabase::scalar(const QString& sql, const QVariantList& args)
{
    SqlStatement statement = prepare(sql);
    statement.bindAll(args);
    return statement.step() ? statement.columnValue(0) : QVariant();
}
