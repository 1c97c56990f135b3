#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

struct sqlite3_stmt;

// The idle prepared statements of one connection, keyed by their SQL text, so that a statement
// run again and again is prepared once. A statement in use is out of the cache: a nested use of
// the same text prepares a second one. Statements come back reset; beyond the capacity the
// least recently used one is finalised. SQLite prepares a statement again by itself when the
// schema changed since it was prepared.
class StatementCache {
public:
    struct Entry {
        sqlite3_stmt* stmt = nullptr;
        QSet<QByteArray> deleteTargets;  // as the commit tracker learnt them at preparing
    };

    static constexpr int kCapacity = 64;

    StatementCache() = default;
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // The idle statement of this text, now owned by the caller; none when there is none.
    std::optional<Entry> take(const QString& sql);
    // Resets the statement and keeps it; finalises it when the text already has one.
    void giveBack(const QString& sql, Entry entry);
    // Finalises every idle statement.
    void clear();
    int size() const { return int(m_idle.size()); }

private:
    struct Idle {
        Entry entry;
        quint64 lastUse = 0;
    };
    void evictOldest();

    QHash<QString, Idle> m_idle;
    quint64 m_uses = 0;
};
