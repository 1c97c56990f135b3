#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>

#include <atomic>
#include <optional>

#include "db/stock_queries.h"
#include "engine/stok_value.h"
#include "models/stok_malzeme.h"

// Each material's valued state kept between opens of the stock list, so that an open
// revalues only the materials whose movements changed since. Whether anything changed comes
// from the change hub (markStale, on the UI thread, counts the changes); which materials, from
// the movement stamps. The first fill is the full ordered pass of StokValueService::loadAll.
//
// Used on the reading threads, one call at a time (a lock keeps them apart). markStale and
// stamp may come from any thread.
class StokValueCache {
public:
    // Above this many changed materials one full pass is cheaper than reading each one.
    static constexpr int kPiecewiseLimit = 200;

    struct Snapshot {
        // Material id → raw balance; a material without movements is absent.
        QMap<qint64, double> balances;
        // Material id → moving-average value, for every listed material with an id.
        QHash<qint64, StokValue> values;
    };
    // How the last call came by its values, for tests and benchmarks.
    enum class Pass { kept, piecewise, full };

    static StokValueCache& instance();

    // How many changes were announced so far. Taken before the read's snapshot (on the UI
    // thread, before the read is asked for), it tells the cache which changes that read holds:
    // one announced later may be missing from it, so the next call looks again.
    quint64 stamp() const { return m_changes.load(); }
    // The balances and values of the listed materials, read after `stamp` was taken.
    // `openCount` is the owner's open count on the UI thread: a file opened again (a restore)
    // is valued afresh.
    Snapshot valuesFor(const QList<StokMalzeme>& materials, int openCount, quint64 stamp);
    void markStale() { ++m_changes; }
    // Materials with a critical level whose balance is below it, from the kept balances when
    // nothing moved since the last call on this file; none when they may be out of date.
    std::optional<int> countBelowCriticalLevel(int openCount) const;
    // Forgets everything: the next call is a full pass.
    void clear();
    Pass lastPass() const { return m_lastPass; }
    int lastRevalued() const { return m_lastRevalued; }

private:
    void fillFully(const QList<StokMalzeme>& materials);

    mutable QMutex m_mutex;
    std::atomic<quint64> m_changes{0};
    // The stamp the kept values were read after: every change up to it is in them.
    quint64 m_seen = 0;
    bool m_filled = false;
    int m_openCount = -1;
    QHash<qint64, StockQueries::MovementStamp> m_stamps;
    QHash<qint64, StokValue> m_values;
    Pass m_lastPass = Pass::full;
    int m_lastRevalued = 0;
};
