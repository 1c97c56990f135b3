/*
 * Paints one vehicle as a card for an item view. The record comes from the callback given at
 * construction and its colour from VehicleStyle, while the second line of text is read from the
 * model's column 1. An active selection changes the lead and drops the status dot.
 */
#include "screens/filo/vehicle_tile_delegate.h"

#include <QPainter>

#include "models/vehicle.h"
#include "screens/filo/vehicle_style.h"
#include "widgets/selection_state.h"
#include "widgets/tile_painter.h"

namespace {

constexpr int kDot = 10;

}  // namespace

VehicleTileDelegate::VehicleTileDelegate(VehicleAt vehicleAt, SelectionState* selection,
                                         QObject* parent)
    : QStyledItemDelegate(parent), m_vehicleAt(std::move(vehicleAt)), m_selection(selection)
{}

QSize VehicleTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), kTileHeight + 2 * TilePainter::kGap};
}

void VehicleTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    // An index without a record leaves its row blank; returning before save() keeps the painter's
    // saved states balanced.
    const Vehicle* found = m_vehicleAt(index);
    if (!found) {
        return;
    }
    const Vehicle& vehicle = *found;
    const std::optional<QColor> status = VehicleStyle::statusColor(vehicle);
    const QColor color = status.value_or(VehicleStyle::kBlueGrey);
    const bool selecting = m_selection && m_selection->isActive();

    painter->save();
    const QRectF card = TilePainter::ground(painter, option);
    const QRectF lead = TilePainter::leadRect(card);
    // isSelected() is reached only while selecting, so a null selection is never followed. A
    // record without an id is looked up as 0.
    TilePainter::lead(painter, lead, VehicleStyle::icon(vehicle.type), color, selecting,
                      selecting && m_selection->isSelected(vehicle.id.value_or(0)));

    qreal textRight = card.right() - TilePainter::kPadding;
    // With a dot the text ends 22 pixels further left: 10 for the dot and 12 of space.
    if (!selecting && status) {
        const QRectF dot(textRight - kDot, card.center().y() - kDot / 2.0, kDot, kDot);
        painter->setPen(Qt::NoPen);
        painter->setBrush(*status);
        painter->drawEllipse(dot);
        textRight = dot.left() - 12;
    }
    TilePainter::texts(painter, card, lead.right() + 14, textRight, vehicle.name,
                       index.siblingAtColumn(1).data().toString());
    painter->restore();
}
