#pragma once

#include <QSortFilterProxyModel>
#include <QStringList>

#include <optional>

#include "models/irsaliye.h"

template <typename T>
class RecordTableModel;

// The shown waybills: one direction or both, by date latest or earliest first; waybills of the
// same moment keep the loaded order.
class IrsaliyeListProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    enum Sort { newestFirst, oldestFirst };
    static const QStringList& sortLabels();

    explicit IrsaliyeListProxy(RecordTableModel<Irsaliye>* source, QObject* parent = nullptr);

    std::optional<IrsaliyeYon> direction() const { return m_direction; }
    void setDirection(std::optional<IrsaliyeYon> direction);
    int sortIndex() const { return m_sort; }
    void setSortIndex(int index);
    // The waybills shown, in their shown order.
    QList<Irsaliye> shown() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    RecordTableModel<Irsaliye>* m_source;
    std::optional<IrsaliyeYon> m_direction;
    int m_sort = newestFirst;
};
