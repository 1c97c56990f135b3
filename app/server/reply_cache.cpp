/*
 * Keeps finished reply bodies in memory, shared between threads under one mutex. A change counter
 * orders reads against writes: a reader takes the stamp, reads, and stores its body with that
 * stamp, while each announced change raises the counter and drops the entries of its tables. Each
 * entry also remembers the database's open count and is passed over once that differs.
 */
#include "server/reply_cache.h"

#include "db/database_helper.h"

ReplyCache& ReplyCache::instance()
{
    static ReplyCache cache;
    return cache;
}

ReplyCache::ReplyCache()
{
    connect(&DatabaseHelper::instance().changes(), &DataChangeHub::changed, this,
            &ReplyCache::dropTouched);
}

quint64 ReplyCache::stamp() const
{
    QMutexLocker lock(&m_mutex);
    return m_changes;
}

std::optional<QByteArray> ReplyCache::find(const QString& key) const
{
    // The owner opens the file again only after the reading threads have finished their reads,
    // so its count holds still while any thread asks.
    const int openCount = DatabaseHelper::instance().openCount();
    QMutexLocker lock(&m_mutex);
    const auto it = m_entries.constFind(key);
    if (it == m_entries.cend() || it->openCount != openCount) {
        return std::nullopt;
    }
    return it->body;
}

void ReplyCache::store(const QString& key, const QStringList& tables, const QByteArray& body,
                       quint64 stamp)
{
    const int openCount = DatabaseHelper::instance().openCount();
    QMutexLocker lock(&m_mutex);
    for (const QString& table : tables) {
        // With stamp 5, a table changed at 5 was already in the read, but one changed at 6 makes
        // the body old. A table without a recorded change counts as 0 and passes.
        if (m_changedAt.value(table) > stamp) {
            return;
        }
    }
    m_entries.insert(key, {tables, openCount, body});
}

void ReplyCache::clear()
{
    QMutexLocker lock(&m_mutex);
    m_entries.clear();
}

void ReplyCache::dropTouched(const QStringList& tables)
{
    QMutexLocker lock(&m_mutex);
    // Raised before the tables are marked, so their number is above any stamp handed out earlier.
    ++m_changes;
    for (const QString& table : tables) {
        m_changedAt.insert(table, m_changes);
    }
    m_entries.removeIf([&tables](const auto& item) {
        for (const QString& table : item.value().tables) {
            if (tables.contains(table)) return true;
        }
        return false;
    });
}
