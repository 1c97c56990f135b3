#pragma once

#include <QByteArray>
#include <QSet>
#include <QStringList>

#include <utility>

struct sqlite3;

// The tables that a connection's committed writes changed. SQLite's update hook names the
// table of every row written, its rollback hook drops what a rollback undid, and whatever is
// left once a statement has returned without error while no transaction is open has been
// committed. A DELETE without WHERE empties its table without reporting rows, so statements
// also say which tables they delete from (learnt while they are prepared) and whether they
// changed anything.
class CommitTracker {
public:
    // Installs the hooks on the connection; the owner closes the connection only after the
    // tracker is gone.
    explicit CommitTracker(sqlite3* db);
    ~CommitTracker();
    CommitTracker(const CommitTracker&) = delete;
    CommitTracker& operator=(const CommitTracker&) = delete;

    // Around the preparing of one statement: the tables it deletes from.
    void beginPrepare() { m_deleteTargets.clear(); }
    QSet<QByteArray> takeDeleteTargets() { return std::exchange(m_deleteTargets, {}); }

    // A statement returned without error.
    void statementSucceeded()
    {
        if (!m_pending.isEmpty()) {
            promoteIfCommitted();
        }
    }
    // As statementSucceeded, for a statement that deleted rows from `tables`.
    void statementDeleted(const QSet<QByteArray>& tables);
    // The tables of every commit since the last call, sorted; forgets them.
    QStringList takeCommitted();

private:
    static void onUpdate(void* self, int operation, const char* database, const char* table,
                         long long rowId);
    static void onRollback(void* self);
    static int onAuthorize(void* self, int action, const char* first, const char* second,
                           const char* database, const char* trigger);
    void promoteIfCommitted();

    sqlite3* m_db;
    QSet<QByteArray> m_pending;  // changed since the last commit
    QSet<QByteArray> m_committed;
    QSet<QByteArray> m_deleteTargets;
    QByteArray m_lastTable;  // rows of one table mostly come in runs
};
