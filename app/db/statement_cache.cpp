#include "db/statement_cache.h"

#include <sqlite3.h>

StatementCache::~StatementCache()
{
    clear();
}

std::optional<StatementCache::Entry> StatementCache::take(const QString& sql)
{
    const auto it = m_idle.find(sql);
    if (it == m_idle.end()) {
        return std::nullopt;
    }
    Entry entry = std::move(it->entry);
    m_idle.erase(it);
    return entry;
}

void StatementCache::giveBack(const QString& sql, Entry entry)
{
    // A reset statement holds no lock and no read transaction; cleared bindings free their
    // copies of large texts.
    sqlite3_reset(entry.stmt);
    sqlite3_clear_bindings(entry.stmt);
    if (m_idle.contains(sql)) {
        sqlite3_finalize(entry.stmt);  // the second of a nested use
        return;
    }
    if (m_idle.size() >= kCapacity) {
        evictOldest();
    }
    m_idle.insert(sql, Idle{std::move(entry), ++m_uses});
}

void StatementCache::clear()
{
    for (const Idle& idle : std::as_const(m_idle)) {
        sqlite3_finalize(idle.entry.stmt);
    }
    m_idle.clear();
}

void StatementCache::evictOldest()
{
    auto oldest = m_idle.begin();
    for (auto it = m_idle.begin(); it != m_idle.end(); ++it) {
        if (it->lastUse < oldest->lastUse) {
            oldest = it;
        }
    }
    sqlite3_finalize(oldest->entry.stmt);
    m_idle.erase(oldest);
}
