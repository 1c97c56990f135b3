/*
 * Wraps one SQLite statement from its preparation to its end. A constructor prepares the handle or
 * takes it from the cache; the caller then binds values, steps, and reads the current row through
 * the column methods, as a map, or field by field through RowSource. The destructor hands the
 * handle back to the cache or finalises it. The tracker, where there is one, takes part in
 * preparing and hears of each successful step, and SQLite errors that are checked here leave as
 * exceptions through fail.
 */
#include "db/sql_statement.h"

#include <sqlite3.h>

#include <cmath>
#include <cstring>

#include "db/commit_tracker.h"
#include "db/statement_cache.h"
#include "utils/app_error.h"

SqlStatement::SqlStatement(sqlite3* db, const QString& sql, CommitTracker* tracker)
    : m_db(db), m_tracker(tracker)
{
    const QByteArray utf8 = sql.toUtf8();
    prepare(utf8.constData(), int(utf8.size()), nullptr);
}

SqlStatement::SqlStatement(sqlite3* db, const QString& sql, CommitTracker* tracker,
                           const std::shared_ptr<StatementCache>& cache)
    : m_db(db), m_tracker(tracker), m_cache(cache), m_sql(sql)
{
    // A cached entry brings its delete targets along, because they are gathered only while
    // preparing and this path skips that.
    if (std::optional<StatementCache::Entry> idle = cache->take(sql)) {
        m_stmt = idle->stmt;
        m_deleteTargets = std::move(idle->deleteTargets);
        return;
    }
    const QByteArray utf8 = sql.toUtf8();
    // The persistent flag tells SQLite that the statement will be kept and reused for long.
    prepare(utf8.constData(), int(utf8.size()), nullptr, SQLITE_PREPARE_PERSISTENT);
}

SqlStatement::SqlStatement(sqlite3* db, const char* sql, int bytes, const char** tail,
                           CommitTracker* tracker)
    : m_db(db), m_tracker(tracker)
{
    prepare(sql, bytes, tail);
}

void SqlStatement::prepare(const char* sql, int bytes, const char** tail, unsigned int flags)
{
    if (m_tracker) {
        m_tracker->beginPrepare();
    }
    // The tracker has to be told before this call and asked right after it, since the delete
    // targets are collected while SQLite compiles the text. They are taken even when preparing
    // failed, before the error is thrown. On failure SQLite leaves the handle null, so the
    // constructor that throws leaks nothing.
    const int rc = sqlite3_prepare_v3(m_db, sql, bytes, flags, &m_stmt, tail);
    if (m_tracker) {
        m_deleteTargets = m_tracker->takeDeleteTargets();
    }
    if (rc != SQLITE_OK) {
        fail(rc);
    }
}

SqlStatement::~SqlStatement()
{
    // A moved-from object or a text of blanks and comments has no handle, and must not put an
    // empty entry into the cache.
    if (!m_stmt) {
        return;
    }
    // The lock keeps the cache alive during the call. It yields null both when the cache is gone
    // and when the statement never had one, and then the handle is finalised here.
    if (const std::shared_ptr<StatementCache> cache = m_cache.lock()) {
        cache->giveBack(m_sql, {m_stmt, std::move(m_deleteTargets)});
    } else {
        sqlite3_finalize(m_stmt);
    }
}

// Nulling the other handle leaves a single owner; otherwise both destructors would release the
// same statement.
SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : m_db(other.m_db),
      m_stmt(std::exchange(other.m_stmt, nullptr)),
      m_tracker(other.m_tracker),
      m_deleteTargets(std::move(other.m_deleteTargets)),
      m_cache(std::move(other.m_cache)),
      m_sql(std::move(other.m_sql))
{}

void SqlStatement::fail(int code) const
{
    // SQLite keeps only the message of the latest call on the connection, so fail must run before
    // any other call on it.
    throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(m_db)), code);
}

void SqlStatement::bind(int index, const QVariant& value)
{
    int rc = SQLITE_OK;
    if (!value.isValid() || value.isNull()) {
        rc = sqlite3_bind_null(m_stmt, index);
    } else {
        switch (value.typeId()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int64(m_stmt, index, value.toBool() ? 1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
            rc = sqlite3_bind_int64(m_stmt, index, value.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float: {
            // Stored, such a value would make every later read of its row fail.
            const double number = value.toDouble();
            if (!std::isfinite(number)) {
                throw AppError(QStringLiteral("Geçersiz sayı: ") + placeholderName(index) +
                               QStringLiteral(" alanı sayı olmalı."));
            }
            rc = sqlite3_bind_double(m_stmt, index, number);
            break;
        }
        case QMetaType::QByteArray: {
            const QByteArray bytes = value.toByteArray();
            // SQLITE_TRANSIENT makes SQLite copy the bytes. The local array is gone by the time
            // the statement is stepped, so a bare pointer would dangle; the text case below needs
            // the same.
            rc = sqlite3_bind_blob64(m_stmt, index, bytes.constData(), bytes.size(),
                                     SQLITE_TRANSIENT);
            break;
        }
        // Strings land here, and so does every type not listed above, stored as whatever toString
        // gives.
        default: {
            const QByteArray utf8 = value.toString().toUtf8();
            rc = sqlite3_bind_text64(m_stmt, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
        }
        }
    }
    if (rc != SQLITE_OK) {
        fail(rc);
    }
}

QString SqlStatement::placeholderName(int index) const
{
    const char* name = sqlite3_bind_parameter_name(m_stmt, index);
    // SQLite's name includes the prefix character, which is cut off: ":tutar" gives "tutar". A
    // bare "?" has no name, so the second one becomes "2. değer".
    if (name && name[0] != '\0' && name[1] != '\0') {
        return QString::fromUtf8(name + 1);
    }
    return QStringLiteral("%1. değer").arg(index);
}

void SqlStatement::bindAll(const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i) {
        // Placeholders count from 1, list positions from 0. A list that is too short leaves the
        // remaining placeholders as they were; one that is too long fails with SQLite's range
        // error.
        bind(i + 1, values[i]);
    }
}

bool SqlStatement::step()
{
    // A statement that deletes is watched for changes: SQLite may empty a whole table without
    // naming its rows to the tracker.
    const bool watch = m_tracker && !m_deleteTargets.isEmpty();
    const sqlite3_int64 changesBefore = watch ? sqlite3_total_changes64(m_db) : 0;
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
        // The total is compared around this one step, so a DELETE that matches no row counts as a
        // plain success and reports no tables.
        if (watch && sqlite3_total_changes64(m_db) != changesBefore) {
            m_tracker->statementDeleted(m_deleteTargets);
        } else if (m_tracker) {
            m_tracker->statementSucceeded();
        }
        return rc == SQLITE_ROW;
    }
    fail(rc);
}

void SqlStatement::reset()
{
    // The return code only repeats an error that step has already thrown. A reset alone keeps the
    // bound values, so they are cleared too; otherwise a placeholder not bound again would carry
    // its old value into the next run.
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

int SqlStatement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

const char* SqlStatement::columnName(int column) const
{
    return sqlite3_column_name(m_stmt, column);
}

bool SqlStatement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

qint64 SqlStatement::columnInt(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double SqlStatement::columnReal(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

QString SqlStatement::columnText(int column) const
{
    // The text must be fetched before its length, because fetching may convert the cell and the
    // byte count refers to the converted form. A NULL cell gives a null pointer with length 0.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
    return QString::fromUtf8(text, sqlite3_column_bytes(m_stmt, column));
}

QStringView SqlStatement::columnTextView(int column) const
{
    const auto* text = static_cast<const char16_t*>(sqlite3_column_text16(m_stmt, column));
    // The length comes in bytes and the view counts UTF-16 units, so 6 bytes make 3 units. Reading
    // the same cell as UTF-8 may convert it and invalidate the view.
    return {text, qsizetype(sqlite3_column_bytes16(m_stmt, column) / 2)};
}

QVariant SqlStatement::columnValue(int column) const
{
    // The type is that of the cell in this row, not the declared type of the column, so it may
    // differ from row to row. NULL becomes an invalid variant.
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return QVariant(columnInt(column));
    case SQLITE_FLOAT:
        return QVariant(columnReal(column));
    case SQLITE_TEXT:
        return QVariant(columnText(column));
    case SQLITE_BLOB: {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(m_stmt, column));
        return QVariant(QByteArray(data, sqlite3_column_bytes(m_stmt, column)));
    }
    default:
        return QVariant();
    }
}

RecordMap SqlStatement::row() const
{
    RecordMap map;
    const int count = columnCount();
    for (int i = 0; i < count; ++i) {
        map.insert(QString::fromUtf8(columnName(i)), columnValue(i));
    }
    return map;
}

MapValue SqlStatement::RowSource::find(const char* key) const
{
    if (!m_named) {
        const int columns = m_statement.columnCount();
        m_names.reserve(columns);
        for (int i = 0; i < columns; ++i) {
            // These pointers are SQLite's own, not copies, so the source must not be used once its
            // statement is finalised.
            m_names.push_back(m_statement.columnName(i));
        }
        m_named = true;
    }
    const int count = int(m_names.size());
    int column = -1;
    // Records read their fields in table order, so the next column is nearly always the one.
    for (int n = 0; n < count; ++n) {
        // The search starts at the cursor and wraps round: with 5 columns and the cursor at 3 it
        // tries 3, 4, 0, 1, 2. Fields read out of order are still found, at the cost of more
        // comparisons.
        const int candidate = (m_cursor + n) % count;
        if (std::strcmp(m_names[candidate], key) == 0) {
            column = candidate;
            break;
        }
    }
    MapValue value;
    // A column that is not in the result gives the same untouched value as a NULL cell, and the
    // cursor stays put. Leaving here also keeps a count of zero away from the modulo below.
    if (column < 0) {
        return value;
    }
    // After the last column the cursor returns to 0, ready for the first field of the next row.
    m_cursor = (column + 1) % count;
    // One call into SQLite for the cell, then reads of the value itself. The connection is
    // opened without a mutex and used from one thread, so the value cannot change under us.
    sqlite3_value* cell = sqlite3_column_value(m_statement.handle(), column);
    switch (sqlite3_value_type(cell)) {
    case SQLITE_INTEGER:
        value.kind = MapValue::Kind::Integer;
        value.integer = sqlite3_value_int64(cell);
        break;
    case SQLITE_FLOAT:
        value.kind = MapValue::Kind::Real;
        value.real = sqlite3_value_double(cell);
        break;
    case SQLITE_TEXT: {
        value.kind = MapValue::Kind::Text;
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(cell));
        value.text = QString::fromUtf8(text, sqlite3_value_bytes(cell));
        break;
    }
    case SQLITE_NULL:
        break;
    default:
        // Only blobs get here; their kind is marked but their bytes are not read.
        value.kind = MapValue::Kind::Other;
    }
    return value;
}
