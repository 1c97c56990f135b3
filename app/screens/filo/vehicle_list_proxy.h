#pragma once

#include <QStringList>

#include <optional>

#include "models/vehicle.h"
#include "widgets/record_order_proxy.h"

// The shown vehicles: one kind or all, by name (character codes, so "Zeki" before "ali") or by
// the nearest inspection, undated ones last.
class VehicleListProxy : public RecordOrderProxy<Vehicle> {
    Q_OBJECT
public:
    enum Sort { byName, byInspection };
    static const QStringList& sortLabels();
    // Where a vehicle without an inspection date sorts: after every dated one.
    static constexpr qint64 kUndated = qint64(1) << 62;

    explicit VehicleListProxy(RecordTableModel<Vehicle>* source, QObject* parent = nullptr)
        : RecordOrderProxy(source, int(sortLabels().size()), parent)
    {}

    std::optional<VehicleType> typeFilter() const { return m_type; }
    void setTypeFilter(std::optional<VehicleType> type);

protected:
    int compare(const Vehicle& a, const Vehicle& b) const override;
    bool accepts(const Vehicle& vehicle) const override;

private:
    std::optional<VehicleType> m_type;
};
