/*
 * Holds SQLite's write lock from construction until commit or rollback, so no other connection can
 * write in between.
 */
#include "db/sql_transaction.h"

#include <sqlite3.h>

#include "db/sqlite_database.h"

SqlTransaction::SqlTransaction(SqliteDatabase& db, Mode mode) : m_db(db)
{
    m_db.executeScript(mode == Mode::Exclusive ? QStringLiteral("BEGIN EXCLUSIVE")
                                               : QStringLiteral("BEGIN IMMEDIATE"));
    m_active = true;
}

SqlTransaction::~SqlTransaction()
{
    if (m_active) {
        sqlite3_exec(m_db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

void SqlTransaction::commit()
{
    m_db.executeScript(QStringLiteral("COMMIT"));
    // Not reached when COMMIT throws, so the destructor then rolls back.
    m_active = false;
}
