#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <optional>

#include "db/sql_statement.h"
#include "models/record_map.h"

class CommitTracker;
class StatementCache;
struct sqlite3;

// One open SQLite connection, closed when the object goes away. It keeps count of the tables
// that its committed writes changed.
class SqliteDatabase {
public:
    // Opens the file, creating an empty database when it does not exist. Every commit waits
    // until the file and its folder are on the disk (synchronous EXTRA), so a power cut never
    // takes back a write the program has reported done.
    static std::unique_ptr<SqliteDatabase> open(const QString& path);
    // Opens an existing file for reads alone, for use on one thread other than the owner's.
    static std::unique_ptr<SqliteDatabase> openForReading(const QString& path);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    const QString& path() const { return m_path; }
    sqlite3* handle() const { return m_db; }

    // A statement of the connection's cache: prepared on its first use, reset and kept for the
    // next one when the returned object goes away.
    SqlStatement prepare(const QString& sql);
    // Runs one statement with its arguments bound; yields the number of rows changed.
    int execute(const QString& sql, const QVariantList& args = {});
    // Runs a script of statements without arguments, in order, up to the first error.
    void executeScript(const QString& sql);

    // Called after every write through execute, executeScript, insert or the writes by id has
    // returned without error.
    void setWriteListener(std::function<void()> listener);
    bool inTransaction() const;
    // The tables changed by every commit since the last call, sorted by name; forgets them.
    QStringList takeCommittedTables();

    qint64 lastInsertId() const;
    int changes() const;
    int userVersion();
    void setUserVersion(int version);

    // The query conventions: insert without `id`, update and delete by `id = ?`. Each value is
    // bound to a placeholder named after its column.
    enum class OnConflict { Abort, Replace };
    qint64 insert(const QString& table, const RecordMap& map,
                  OnConflict onConflict = OnConflict::Abort);

    // The one way to change exactly the row an id names. Each yields 1; when no row has the id
    // (deleted elsewhere meanwhile, or a record without one) it fails with RecordGoneError and
    // writes nothing, so that a caller's transaction rolls back.
    // Writes every column of the map over the row of its `id`.
    int update(const QString& table, const RecordMap& map);
    // Sets `assignments` ("a = ?, b = ?", bound to `args` in order) on the row `id`.
    int updateColumns(const QString& table, qint64 id, const QString& assignments,
                      const QVariantList& args);
    int deleteById(const QString& table, qint64 id);

    // For a row that may rightly be gone already: the other half of a pair or a linked row
    // removed with its owner, a repair of what a scan found. Yield whether the row was there.
    bool updateColumnsIfPresent(const QString& table, qint64 id, const QString& assignments,
                                const QVariantList& args);
    bool deleteIfPresent(const QString& table, qint64 id);

    template <class R>
    QList<R> query(const QString& sql, const QVariantList& args = {})
    {
        SqlStatement statement = prepare(sql);
        statement.bindAll(args);
        return statement.readAll<R>();
    }
    template <class R>
    std::optional<R> queryOne(const QString& sql, const QVariantList& args = {})
    {
        QList<R> rows = query<R>(sql, args);
        if (rows.isEmpty()) {
            return std::nullopt;
        }
        return std::move(rows.first());
    }
    // Idle statements kept for reuse.
    int cachedStatementCount() const;

    // Calls `read` with each row as a map reader: a few columns read with the record kit's
    // conversions, without building a record or a row map.
    template <class F>
    void forEachRow(const QString& sql, const QVariantList& args, F&& read)
    {
        SqlStatement statement = prepare(sql);
        statement.bindAll(args);
        const SqlStatement::RowSource source(statement);
        const MapReader row(source);
        while (statement.step()) {
            read(row);
        }
    }
    // Rows as column maps, for sums, counts and groups read by their alias.
    QList<RecordMap> rows(const QString& sql, const QVariantList& args = {});
    // The first column of the first row; invalid when there is no row.
    QVariant scalar(const QString& sql, const QVariantList& args = {});

private:
    SqliteDatabase(sqlite3* db, QString path);
    int run(const QString& sql, const QVariantList& args);
    void wrote();
    // After a write by id: none changed fails with RecordGoneError, before any listener runs.
    int wroteRow(int changed);

    sqlite3* m_db;
    QString m_path;
    std::unique_ptr<CommitTracker> m_tracker;
    // Shared with the statements in use, which finalise themselves once it is gone.
    std::shared_ptr<StatementCache> m_statements;
    std::function<void()> m_writeListener;
};
