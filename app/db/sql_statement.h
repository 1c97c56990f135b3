#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <vector>

#include "models/map_reader.h"
#include "models/record_map.h"

class CommitTracker;
class StatementCache;
struct sqlite3;
struct sqlite3_stmt;

// A prepared statement, finalised when it goes out of scope. Every value is bound to a
// placeholder; errors throw DatabaseError with SQLite's message. With a tracker, every step
// that returns without error tells it so.
class SqlStatement {
public:
    SqlStatement(sqlite3* db, const QString& sql, CommitTracker* tracker = nullptr);
    // Takes the statement of `sql` from the cache, or prepares it, and gives it back to the
    // cache when it goes out of scope (finalised instead once the cache is gone).
    SqlStatement(sqlite3* db, const QString& sql, CommitTracker* tracker,
                 const std::shared_ptr<StatementCache>& cache);
    // The first statement of `sql` (`bytes` long); `tail` gets where the next one begins. A
    // text of blanks and comments gives a statement without handle.
    SqlStatement(sqlite3* db, const char* sql, int bytes, const char** tail,
                 CommitTracker* tracker);
    ~SqlStatement();
    SqlStatement(SqlStatement&& other) noexcept;
    SqlStatement& operator=(SqlStatement&&) = delete;
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    // Binds one value to the 1-based placeholder; an invalid or null variant binds NULL. A
    // number that is not finite (NaN, ±∞) is refused with an AppError naming the placeholder
    // (":column" placeholders name their column).
    void bind(int index, const QVariant& value);
    void bindAll(const QVariantList& values);

    // Steps once: true while a row is available, false when done.
    bool step();
    void reset();

    int columnCount() const;
    const char* columnName(int column) const;
    bool isNull(int column) const;
    qint64 columnInt(int column) const;
    double columnReal(int column) const;
    QString columnText(int column) const;
    // The text of a column as UTF-16, without a copy: valid until the next step or reset.
    QStringView columnTextView(int column) const;
    QVariant columnValue(int column) const;
    // The current row as a column map.
    RecordMap row() const;

    sqlite3_stmt* handle() const { return m_stmt; }

    // The current row as a map source for records. Fields read in column order cost one
    // name comparison each. The column names are read at the first field of the first row:
    // a statement that SQLite prepares again on its first step (after a schema change) may
    // only then know its columns.
    class RowSource : public MapSource {
    public:
        explicit RowSource(const SqlStatement& statement) : m_statement(statement) {}
        MapValue find(const char* key) const override;

    private:
        const SqlStatement& m_statement;
        mutable std::vector<const char*> m_names;
        mutable bool m_named = false;
        mutable int m_cursor = 0;
    };

    // Reads every remaining row into a record of type R.
    template <class R>
    QList<R> readAll()
    {
        QList<R> result;
        RowSource source(*this);
        MapReader reader(source);
        while (step()) {
            result.append(R::fromMap(reader));
        }
        return result;
    }

private:
    void prepare(const char* sql, int bytes, const char** tail, unsigned int flags = 0);
    [[noreturn]] void fail(int code) const;
    QString placeholderName(int index) const;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    CommitTracker* m_tracker = nullptr;
    QSet<QByteArray> m_deleteTargets;       // tables the statement deletes from
    std::weak_ptr<StatementCache> m_cache;  // where the statement goes back to
    QString m_sql;                          // its key there
};
