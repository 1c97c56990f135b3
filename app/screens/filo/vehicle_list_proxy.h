#pragma once

#include <QSortFilterProxyModel>
#include <QStringList>

#include <optional>

#include "models/vehicle.h"

template <typename T>
class RecordTableModel;

// The shown vehicles: one kind or all, by name (character codes, so "Zeki" before "ali") or by
// the nearest inspection, undated ones last.
class VehicleListProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    enum Sort { byName, byInspection };
    static const QStringList& sortLabels();
    // Where a vehicle without an inspection date sorts: after every dated one.
    static constexpr qint64 kUndated = qint64(1) << 62;

    explicit VehicleListProxy(RecordTableModel<Vehicle>* source, QObject* parent = nullptr);

    std::optional<VehicleType> typeFilter() const { return m_type; }
    void setTypeFilter(std::optional<VehicleType> type);
    int sortIndex() const { return m_sort; }
    void setSortIndex(int index);
    // The vehicles shown, in their shown order.
    QList<Vehicle> shown() const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    RecordTableModel<Vehicle>* m_source;
    std::optional<VehicleType> m_type;
    int m_sort = byName;
};
