#pragma once

#include <QStyledItemDelegate>

#include <functional>

class SelectionState;
class Vehicle;

// One vehicle as a card: its kind's badge in the status colour or blue-grey (a tick box in
// selection mode), the name, the make and driver line, and a dot in the status colour.
class VehicleTileDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kTileHeight = 68;
    using VehicleAt = std::function<const Vehicle*(const QModelIndex&)>;

    // The make and driver line is the model's second column.
    VehicleTileDelegate(VehicleAt vehicleAt, SelectionState* selection, QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    VehicleAt m_vehicleAt;
    SelectionState* m_selection;
};
