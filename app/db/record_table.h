#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

#include <optional>

#include "db/sqlite_database.h"

// Writes and reads of one record type through its declared table, by the query conventions:
// insert without `id`, update and delete by `id = ?`.

// Inserts the record and yields the new row's id.
template <class R>
qint64 insertRecord(SqliteDatabase& db, const R& record)
{
    return db.insert(R::fields().table(), record.toMap());
}

// Writes every field over the row with the record's id; yields 1. No such row (or a record
// without an id) fails with RecordGoneError.
template <class R>
int updateRecord(SqliteDatabase& db, const R& record)
{
    return db.update(R::fields().table(), record.toMap());
}

// Yields 1; no such row fails with RecordGoneError.
template <class R>
int deleteRecord(SqliteDatabase& db, qint64 id)
{
    return db.deleteById(R::fields().table(), id);
}

// The rows matching `whereSql` (a condition, with any ORDER BY after it; empty for every row),
// its placeholders bound to `args`.
template <class R>
QList<R> loadRecords(SqliteDatabase& db, const QString& whereSql = {},
                     const QVariantList& args = {})
{
    QString sql = QStringLiteral("SELECT * FROM ") + R::fields().table();
    if (!whereSql.isEmpty()) {
        sql += QStringLiteral(" WHERE ") + whereSql;
    }
    return db.query<R>(sql, args);
}

template <class R>
std::optional<R> loadRecord(SqliteDatabase& db, qint64 id)
{
    return db.queryOne<R>(
        QStringLiteral("SELECT * FROM ") + R::fields().table() + QStringLiteral(" WHERE id = ?"),
        {id});
}
