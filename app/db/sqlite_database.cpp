#include "db/sqlite_database.h"

#include <sqlite3.h>

#include "db/commit_tracker.h"
#include "db/statement_cache.h"
#include "utils/app_error.h"
#include "utils/turkish_text.h"

namespace {

int compareTurkish(void*, int aSize, const void* a, int bSize, const void* b)
{
    return TurkishText::compareUtf8(static_cast<const char*>(a), aSize, static_cast<const char*>(b),
                                    bSize);
}

// A handle with plain result codes; a file that does not open fails with SQLite's reason and
// the path.
sqlite3* openHandle(const QString& path, int flags)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString message =
            db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        throw DatabaseError(message + QStringLiteral(" (") + path + QLatin1Char(')'), rc);
    }
    sqlite3_extended_result_codes(db, 0);
    // Names are listed in the Turkish alphabet's order: "ORDER BY fullName COLLATE TURKCE".
    sqlite3_create_collation_v2(db, TurkishText::kCollation, SQLITE_UTF8, nullptr, &compareTurkish,
                                nullptr);
    return db;
}

}  // namespace

std::unique_ptr<SqliteDatabase> SqliteDatabase::open(const QString& path)
{
    // The connection lives on the UI thread alone, so SQLite need not lock it on every call.
    sqlite3* db =
        openHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
    std::unique_ptr<SqliteDatabase> connection(new SqliteDatabase(db, path));
    connection->executeScript(QStringLiteral("PRAGMA synchronous = EXTRA"));
    // A reading connection that opens the file may hold its index a moment (a recovery): a
    // write then waits for it instead of failing as "database is locked".
    sqlite3_busy_timeout(db, 2000);
    return connection;
}

std::unique_ptr<SqliteDatabase> SqliteDatabase::openForReading(const QString& path)
{
    sqlite3* db = openHandle(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    std::unique_ptr<SqliteDatabase> connection(new SqliteDatabase(db, path));
    // Read-write only so that it may take part in WAL; any write on it fails.
    connection->executeScript(QStringLiteral("PRAGMA query_only = 1"));
    // The owner's checkpoint may hold the file a moment.
    sqlite3_busy_timeout(db, 5000);
    return connection;
}

SqliteDatabase::SqliteDatabase(sqlite3* db, QString path)
    : m_db(db),
      m_path(std::move(path)),
      m_tracker(std::make_unique<CommitTracker>(db)),
      m_statements(std::make_shared<StatementCache>())
{}

SqliteDatabase::~SqliteDatabase()
{
    // Statements still in use are finalised by their owners; close_v2 waits for them.
    m_statements.reset();
    m_tracker.reset();  // its hooks go before the connection does
    sqlite3_close_v2(m_db);
}

SqlStatement SqliteDatabase::prepare(const QString& sql)
{
    return SqlStatement(m_db, sql, m_tracker.get(), m_statements);
}

int SqliteDatabase::cachedStatementCount() const
{
    return m_statements->size();
}

int SqliteDatabase::run(const QString& sql, const QVariantList& args)
{
    SqlStatement statement = prepare(sql);
    statement.bindAll(args);
    while (statement.step()) {
    }
    return changes();
}

int SqliteDatabase::execute(const QString& sql, const QVariantList& args)
{
    const int changed = run(sql, args);
    wrote();
    return changed;
}

void SqliteDatabase::executeScript(const QString& sql)
{
    // Statement by statement, so that each commit is known to have succeeded on its own.
    const QByteArray utf8 = sql.toUtf8();
    const char* next = utf8.constData();
    const char* const end = next + utf8.size();
    while (next < end) {
        SqlStatement statement(m_db, next, int(end - next), &next, m_tracker.get());
        if (!statement.handle()) {
            break;  // only blanks and comments were left
        }
        while (statement.step()) {
        }
    }
    wrote();
}

void SqliteDatabase::setWriteListener(std::function<void()> listener)
{
    m_writeListener = std::move(listener);
}

void SqliteDatabase::wrote()
{
    // A copy: a listener may close this very connection.
    if (const std::function<void()> listener = m_writeListener) {
        listener();
    }
}

bool SqliteDatabase::inTransaction() const
{
    return sqlite3_get_autocommit(m_db) == 0;
}

QStringList SqliteDatabase::takeCommittedTables()
{
    return m_tracker->takeCommitted();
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

qint64 SqliteDatabase::insert(const QString& table, const RecordMap& map, OnConflict onConflict)
{
    // Built in one string and bound straight from the map: the statement itself comes from the
    // cache, so this is most of what a repeated insert costs.
    QString sql;
    sql.reserve(48 + int(map.size()) * 32);
    sql += onConflict == OnConflict::Replace ? QLatin1String("INSERT OR REPLACE INTO ")
                                             : QLatin1String("INSERT INTO ");
    sql += table;
    QString marks;
    marks.reserve(int(map.size()) * 16);
    for (const auto& [key, value] : map.entries()) {
        if (key == QLatin1String("id")) {
            continue;
        }
        sql += marks.isEmpty() ? QLatin1String(" (\"") : QLatin1String(",\"");
        sql += key;
        sql += QLatin1Char('"');
        marks += marks.isEmpty() ? QLatin1String(":") : QLatin1String(",:");
        marks += key;
    }
    if (marks.isEmpty()) {
        sql += QLatin1String(" DEFAULT VALUES");
    } else {
        sql += QLatin1String(") VALUES (");
        sql += marks;
        sql += QLatin1Char(')');
    }
    SqlStatement statement = prepare(sql);
    int index = 0;
    for (const auto& [key, value] : map.entries()) {
        if (key != QLatin1String("id")) {
            statement.bind(++index, value);
        }
    }
    while (statement.step()) {
    }
    // Read before the listener runs: it may write itself.
    const qint64 id = lastInsertId();
    wrote();
    return id;
}

int SqliteDatabase::update(const QString& table, const RecordMap& map)
{
    QString sql;
    sql.reserve(48 + int(map.size()) * 40);
    sql += QLatin1String("UPDATE ");
    sql += table;
    sql += QLatin1String(" SET ");
    bool first = true;
    for (const auto& [key, value] : map.entries()) {
        sql += first ? QLatin1String("\"") : QLatin1String(", \"");
        sql += key;
        sql += QLatin1String("\" = :");
        sql += key;
        first = false;
    }
    sql += QLatin1String(" WHERE id = ?");
    SqlStatement statement = prepare(sql);
    int index = 0;
    for (const auto& [key, value] : map.entries()) {
        statement.bind(++index, value);
    }
    statement.bind(++index, map.value(u"id"));
    while (statement.step()) {
    }
    return wroteRow(changes());
}

namespace {

QString updateByIdSql(const QString& table, const QString& assignments)
{
    return QStringLiteral("UPDATE %1 SET %2 WHERE id = ?").arg(table, assignments);
}

QString deleteByIdSql(const QString& table)
{
    return QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(table);
}

}  // namespace

int SqliteDatabase::updateColumns(const QString& table, qint64 id, const QString& assignments,
                                  const QVariantList& args)
{
    return wroteRow(run(updateByIdSql(table, assignments), args + QVariantList{id}));
}

int SqliteDatabase::deleteById(const QString& table, qint64 id)
{
    return wroteRow(run(deleteByIdSql(table), {id}));
}

bool SqliteDatabase::updateColumnsIfPresent(const QString& table, qint64 id,
                                            const QString& assignments, const QVariantList& args)
{
    return execute(updateByIdSql(table, assignments), args + QVariantList{id}) > 0;
}

bool SqliteDatabase::deleteIfPresent(const QString& table, qint64 id)
{
    return execute(deleteByIdSql(table), {id}) > 0;
}

int SqliteDatabase::wroteRow(int changed)
{
    if (changed == 0) {
        throw RecordGoneError();
    }
    wrote();
    return changed;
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
