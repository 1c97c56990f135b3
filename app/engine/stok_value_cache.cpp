/*
 * Keeps material values between calls and decides how much to read again. valuesFor compares the
 * caller's stamp and open count with those of its last call, then keeps the values, revalues the
 * changed materials or refills everything. countBelowCriticalLevel answers from the same kept
 * state, but only while it is current. A mutex guards that state, while the change counter is
 * atomic and needs no lock.
 */
#include "engine/stok_value_cache.h"

#include "db/database_helper.h"
#include "engine/stok_value_service.h"

StokValueCache& StokValueCache::instance()
{
    static StokValueCache cache;
    return cache;
}

void StokValueCache::clear()
{
    QMutexLocker lock(&m_mutex);
    // Enough to force a full pass, whatever stamp and open count the next call brings.
    m_filled = false;
    m_stamps.clear();
    m_values.clear();
}

// The caller must already hold the mutex, which is not recursive, and must have set m_openCount.
void StokValueCache::fillFully(const QList<StokMalzeme>& materials)
{
    m_stamps = DatabaseHelper::instance().stock().movementStamps();
    m_values = StokValueService::loadAll(materials);
    m_filled = true;
    m_lastPass = Pass::full;
    m_lastRevalued = int(m_values.size());
}

std::optional<int> StokValueCache::countBelowCriticalLevel(int openCount) const
{
    QMutexLocker lock(&m_mutex);
    // Each of these means the kept balances may not describe the present file; the caller then has
    // to count another way.
    if (!m_filled || openCount != m_openCount || m_changes.load() != m_seen) {
        return std::nullopt;
    }
    int below = 0;
    const QHash<qint64, double> levels = DatabaseHelper::instance().stock().criticalLevels();
    for (auto level = levels.cbegin(); level != levels.cend(); ++level) {
        // A material without movements has 0 on hand, as the query counts it.
        const auto stamp = m_stamps.constFind(level.key());
        const double balance = stamp == m_stamps.constEnd() ? 0.0 : stamp->balance;
        // Strictly below: a balance of 5 at a level of 5 is not counted.
        below += balance < level.value() ? 1 : 0;
    }
    return below;
}

StokValueCache::Snapshot StokValueCache::valuesFor(const QList<StokMalzeme>& materials,
                                                   int openCount, quint64 stamp)
{
    QMutexLocker lock(&m_mutex);
    // A change announced after the stamp may be missing from this read's snapshot: the kept
    // values then stay behind it, and the next call looks again.
    const bool stale = stamp != m_seen;
    m_seen = stamp;
    if (!m_filled || openCount != m_openCount) {
        m_openCount = openCount;
        fillFully(materials);
    } else if (stale) {
        const QHash<qint64, StockQueries::MovementStamp> stamps =
            DatabaseHelper::instance().stock().movementStamps();
        QList<qint64> changed;
        for (const StokMalzeme& material : materials) {
            if (!material.id) {
                continue;
            }
            const qint64 id = *material.id;
            const auto now = stamps.constFind(id);
            const auto before = m_stamps.constFind(id);
            const bool had = before != m_stamps.constEnd();
            const bool has = now != stamps.constEnd();
            // Revalued when never valued, when movements appeared or vanished altogether, or when
            // the stamp differs. A material whose last movement was deleted is thus valued again.
            if (!m_values.contains(id) || had != has || (has && *now != *before)) {
                changed.append(id);
            }
        }
        // 200 changed materials are still read one by one; 201 lead to a full pass.
        if (changed.size() > kPiecewiseLimit) {
            fillFully(materials);
        } else {
            m_stamps = stamps;
            for (const qint64 id : changed) {
                m_values.insert(id, StokValueService::loadForMalzeme(id));
            }
            m_lastPass = changed.isEmpty() ? Pass::kept : Pass::piecewise;
            m_lastRevalued = int(changed.size());
        }
    } else {
        m_lastPass = Pass::kept;
        m_lastRevalued = 0;
    }

    Snapshot snapshot;
    snapshot.values.reserve(materials.size());
    for (const StokMalzeme& material : materials) {
        if (!material.id) {
            continue;
        }
        const qint64 id = *material.id;
        auto value = m_values.constFind(id);
        if (value == m_values.constEnd()) {
            // Listed after the last look (no movements yet, or added since): read it now.
            value = m_values.insert(id, StokValueService::loadForMalzeme(id));
        }
        snapshot.values.insert(id, *value);
        // Without movements there is no stamp, so the material gets a value but no balance.
        if (const auto stamp = m_stamps.constFind(id); stamp != m_stamps.constEnd()) {
            snapshot.balances.insert(id, stamp->balance);
        }
    }
    return snapshot;
}
