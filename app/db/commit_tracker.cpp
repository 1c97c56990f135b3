/*
 * Collects the names of changed tables in two stages: they wait in m_pending while a transaction
 * may still undo them, and move to m_committed once the connection is back in autocommit mode.
 * SQLite hands the tracker's address back to the static callbacks as their context pointer, so the
 * tracker has to stay in place while the hooks are installed. takeCommitted gives out the second
 * set and empties it.
 */
#include "db/commit_tracker.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>

#include "db/stock_balances.h"

namespace {

// The kept balances change with the movements, which already name the write.
bool isUserTable(const char* database, const char* table)
{
    return database && table && std::strcmp(database, "main") == 0 &&
           std::strncmp(table, "sqlite_", 7) != 0 && !StockBalances::isKeptTable(table);
}

}  // namespace

CommitTracker::CommitTracker(sqlite3* db) : m_db(db)
{
    sqlite3_update_hook(m_db, &CommitTracker::onUpdate, this);
    sqlite3_rollback_hook(m_db, &CommitTracker::onRollback, this);
    sqlite3_set_authorizer(m_db, &CommitTracker::onAuthorize, this);
}

CommitTracker::~CommitTracker()
{
    sqlite3_update_hook(m_db, nullptr, nullptr);
    sqlite3_rollback_hook(m_db, nullptr, nullptr);
    sqlite3_set_authorizer(m_db, nullptr, nullptr);
}

void CommitTracker::statementDeleted(const QSet<QByteArray>& tables)
{
    m_pending.unite(tables);
    statementSucceeded();
}

QStringList CommitTracker::takeCommitted()
{
    promoteIfCommitted();
    QStringList tables;
    tables.reserve(m_committed.size());
    for (const QByteArray& table : std::as_const(m_committed)) {
        tables.append(QString::fromUtf8(table));
    }
    m_committed.clear();
    // A QSet has no fixed order, so the names are sorted here.
    std::sort(tables.begin(), tables.end());
    return tables;
}

void CommitTracker::promoteIfCommitted()
{
    // Out of a transaction, every change still known was committed: a rollback forgets its own.
    if (sqlite3_get_autocommit(m_db) == 0) {
        return;
    }
    m_committed.unite(m_pending);
    m_pending.clear();
    m_lastTable.clear();
}

void CommitTracker::onUpdate(void* self, int, const char* database, const char* table, long long)
{
    auto* tracker = static_cast<CommitTracker*>(self);
    if (tracker->m_lastTable == table || !isUserTable(database, table)) {
        return;
    }
    // Remembering the table spares a set insertion for each further row of a run. It has to be
    // cleared whenever m_pending is, or the next row of that table would go unrecorded.
    tracker->m_lastTable = table;
    tracker->m_pending.insert(tracker->m_lastTable);
}

void CommitTracker::onRollback(void* self)
{
    auto* tracker = static_cast<CommitTracker*>(self);
    // m_committed stays, since a rollback cannot undo earlier commits.
    tracker->m_pending.clear();
    tracker->m_lastTable.clear();
}

int CommitTracker::onAuthorize(void* self, int action, const char* first, const char*,
                               const char* database, const char*)
{
    if (action == SQLITE_DELETE && isUserTable(database, first)) {
        static_cast<CommitTracker*>(self)->m_deleteTargets.insert(QByteArray(first));
    }
    // The authorizer only listens: SQLITE_OK lets every action through.
    return SQLITE_OK;
}
