#include "screens/filo/vehicle_tile_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>

#include "models/vehicle.h"
#include "screens/filo/vehicle_style.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/selection_state.h"

namespace {

// Half the 8 pixels between two cards.
constexpr int kTileGap = 4;
constexpr int kTilePadding = 14;
constexpr int kBadgeRadius = 20;
constexpr int kDot = 10;

}  // namespace

VehicleTileDelegate::VehicleTileDelegate(VehicleAt vehicleAt, SelectionState* selection,
                                         QObject* parent)
    : QStyledItemDelegate(parent), m_vehicleAt(std::move(vehicleAt)), m_selection(selection)
{}

QSize VehicleTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), kTileHeight + 2 * kTileGap};
}

void VehicleTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    const Vehicle* found = m_vehicleAt(index);
    if (!found) {
        return;
    }
    const Vehicle& vehicle = *found;
    const auto& theme = AppTheme::current();
    const auto& scheme = theme.scheme;
    const std::optional<QColor> status = VehicleStyle::statusColor(vehicle);
    const QColor color = status.value_or(VehicleStyle::kBlueGrey);
    const bool selecting = m_selection && m_selection->isActive();

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(option.rect).adjusted(0, kTileGap, 0, -kTileGap);
    QPainterPath outline;
    outline.addRoundedRect(card, 12, 12);
    const bool hovered = option.state & QStyle::State_MouseOver;
    painter->fillPath(outline, hovered ? scheme.surfaceContainerHigh : scheme.surfaceContainerLow);

    const QRectF lead(card.left() + kTilePadding, card.center().y() - kBadgeRadius,
                      2 * kBadgeRadius, 2 * kBadgeRadius);
    if (selecting) {
        QStyleOptionButton box;
        box.rect = QRect(int(lead.center().x()) - 10, int(lead.center().y()) - 10, 20, 20);
        box.state = QStyle::State_Enabled |
                    (m_selection->isSelected(vehicle.id.value_or(0)) ? QStyle::State_On
                                                                     : QStyle::State_Off);
        QApplication::style()->drawControl(QStyle::CE_CheckBox, &box, painter);
    } else {
        QColor tint = color;
        tint.setAlphaF(0.15);
        painter->setPen(Qt::NoPen);
        painter->setBrush(tint);
        painter->drawEllipse(lead);
        painter->drawPixmap(lead.center() - QPointF(11, 11),
                            MaterialIcons::pixmap(VehicleStyle::icon(vehicle.type), color, 22));
    }

    qreal textRight = card.right() - kTilePadding;
    if (!selecting && status) {
        const QRectF dot(card.right() - kTilePadding - kDot, card.center().y() - kDot / 2.0, kDot,
                         kDot);
        painter->setPen(Qt::NoPen);
        painter->setBrush(*status);
        painter->drawEllipse(dot);
        textRight = dot.left() - 12;
    }

    const qreal textLeft = lead.right() + 14;
    const qreal textWidth = textRight - textLeft;
    const QFont titleFont = theme.font(16, 600);
    const QFontMetrics titleMetrics(titleFont);
    const QString subtitle = index.siblingAtColumn(1).data().toString();
    const QFont subtitleFont = theme.font(13);
    const QFontMetrics metrics(subtitleFont);
    // A card without a subtitle centres its name.
    const qreal titleTop =
        subtitle.isEmpty() ? card.center().y() - titleMetrics.height() / 2.0 : card.top() + 12;
    painter->setFont(titleFont);
    painter->setPen(scheme.onSurface);
    painter->drawText(QRectF(textLeft, titleTop, textWidth, titleMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      titleMetrics.elidedText(vehicle.name, Qt::ElideRight, int(textWidth)));
    if (!subtitle.isEmpty()) {
        painter->setFont(subtitleFont);
        painter->setPen(scheme.onSurfaceVariant);
        painter->drawText(
            QRectF(textLeft, card.top() + 14 + titleMetrics.height(), textWidth, metrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter,
            metrics.elidedText(subtitle, Qt::ElideRight, int(textWidth)));
    }
    painter->restore();
}
