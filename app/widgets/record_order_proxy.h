#pragma once

#include <QList>
#include <QSortFilterProxyModel>

#include <functional>
#include <optional>
#include <utility>

#include "widgets/record_table_model.h"

// A record list's shown rows in one of a few chosen orders, with an optional test that keeps
// rows out. Records the order finds equal keep the loaded order, so a read again never shuffles
// them. A subclass says the order (`compare`) and, where it filters, `accepts`; a change of its
// filter calls `invalidateFilter()`. A list with no class of its own gives both as functions.
template <typename T>
class RecordOrderProxy : public QSortFilterProxyModel {
public:
    // `sortCount` orders are offered; an index outside them is the first.
    RecordOrderProxy(RecordTableModel<T>* source, int sortCount, QObject* parent = nullptr)
        : QSortFilterProxyModel(parent), m_source(source), m_sortCount(sortCount)
    {
        setSourceModel(source);
        setDynamicSortFilter(true);
        sort(0);
    }

    // `before(a, b, sortIndex())` whether `a` comes first; `keeps(record)` whether it shows,
    // asked again by refilter().
    using Before = std::function<bool(const T&, const T&, int)>;
    using Keeps = std::function<bool(const T&)>;
    RecordOrderProxy(RecordTableModel<T>* source, int sortCount, Before before, Keeps keeps,
                     QObject* parent = nullptr)
        : RecordOrderProxy(source, sortCount, parent)
    {
        m_before = std::move(before);
        m_keeps = std::move(keeps);
        invalidate();
    }

    int sortIndex() const { return m_sort; }
    void setSortIndex(int index)
    {
        m_sort = index > 0 && index < m_sortCount ? index : 0;
        invalidate();
        sort(0);
    }

    // The records shown, in their shown order.
    QList<T> shown() const
    {
        QList<T> records;
        for (int row = 0; row < rowCount(); ++row) {
            records.append(m_source->at(mapToSource(index(row, 0)).row()));
        }
        return records;
    }

    // The rows tested again, after a change of what the filter reads.
    void refilter() { invalidateFilter(); }

    // -1, 0 or 1 as `a` is before, with or after `b`.
    static int order(qint64 a, qint64 b) { return a == b ? 0 : (a < b ? -1 : 1); }
    // Whether the day `a` comes before `b` when the sooner one leads and undated ones trail.
    static bool sooner(const std::optional<qint64>& a, const std::optional<qint64>& b)
    {
        return a && (!b || *a < *b);
    }

protected:
    // Below 0 when `a` comes first in the chosen order, above when `b` does, 0 when equal. Not
    // pure: the base sorts while it is made, before the subclass's order exists, so a proxy is
    // made before its model's rows are read.
    virtual int compare(const T& a, const T& b) const
    {
        if (!m_before) {
            return 0;
        }
        return m_before(a, b, m_sort) ? -1 : (m_before(b, a, m_sort) ? 1 : 0);
    }
    virtual bool accepts(const T& record) const { return !m_keeps || m_keeps(record); }

    bool filterAcceptsRow(int sourceRow, const QModelIndex& /*sourceParent*/) const override
    {
        return accepts(m_source->at(sourceRow));
    }
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        const int placed = compare(m_source->at(left.row()), m_source->at(right.row()));
        return placed != 0 ? placed < 0 : left.row() < right.row();
    }

private:
    RecordTableModel<T>* m_source;
    int m_sortCount;
    int m_sort = 0;
    Before m_before;
    Keeps m_keeps;
};
