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

std::optional<QByteArray> ReplyCache::find(const QString& key) const
{
    const auto it = m_entries.constFind(key);
    if (it == m_entries.cend() || it->openCount != DatabaseHelper::instance().openCount()) {
        return std::nullopt;
    }
    return it->body;
}

void ReplyCache::store(const QString& key, const QStringList& tables, const QByteArray& body)
{
    m_entries.insert(key, {tables, DatabaseHelper::instance().openCount(), body});
}

void ReplyCache::dropTouched(const QStringList& tables)
{
    m_entries.removeIf([&tables](const auto& item) {
        for (const QString& table : item.value().tables) {
            if (tables.contains(table)) return true;
        }
        return false;
    });
}
