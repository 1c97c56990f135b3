/*
 * Hooks SQLite's statement trace for the object's lifetime and counts statements by their first
 * word as they start to run. SQLite holds a pointer to the object, which is why it cannot be
 * copied. A connection has one trace callback, so a second counter would replace the first.
 */
#pragma once

#include <QByteArray>

#include <atomic>

#include <sqlite3.h>

#include "db/database_helper.h"

// Counts the SELECTs run on the database owner's connection (the window's thread) while it
// lives; the reader's connection is not watched.
class OwnConnectionReads {
public:
    OwnConnectionReads()
    {
        sqlite3_trace_v2(DatabaseHelper::instance().database().handle(), SQLITE_TRACE_STMT,
                         &OwnConnectionReads::onStatement, this);
    }
    ~OwnConnectionReads()
    {
        sqlite3_trace_v2(DatabaseHelper::instance().database().handle(), 0, nullptr, nullptr);
    }
    OwnConnectionReads(const OwnConnectionReads&) = delete;
    OwnConnectionReads& operator=(const OwnConnectionReads&) = delete;

    int count() const { return m_reads.load(); }

private:
    static int onStatement(unsigned, void* context, void* statement, void*)
    {
        const QByteArray sql =
            QByteArray(sqlite3_sql(static_cast<sqlite3_stmt*>(statement))).trimmed().toUpper();
        // Queries with a common table expression begin with WITH; upper-casing makes the match
        // independent of how the SQL is written.
        if (sql.startsWith("SELECT") || sql.startsWith("WITH")) {
            ++static_cast<OwnConnectionReads*>(context)->m_reads;
        }
        return 0;
    }

    std::atomic<int> m_reads{0};
};
