#include "screens/stock/stok_tile_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionButton>

#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/tile_painter.h"

namespace {

constexpr int kIcon = 22;

}  // namespace

StokTileDelegate::StokTileDelegate(Describe describe, QObject* parent)
    : QStyledItemDelegate(parent), m_describe(std::move(describe))
{}

QSize StokTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), kTileHeight + 2 * TilePainter::kGap};
}

void StokTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    const std::optional<Tile> tile = m_describe(index);
    if (!tile) {
        return;
    }
    const auto& scheme = AppTheme::current().scheme;
    painter->save();
    const QRectF card = TilePainter::ground(painter, option);
    const QRectF lead = TilePainter::leadRect(card);
    // The box fills the badge's middle, larger than the other lists' boxes.
    if (tile->checked) {
        QStyleOptionButton box;
        box.rect = QRect(int(lead.center().x()) - 10, int(lead.center().y()) - 10, 20, 20);
        box.state = QStyle::State_Enabled | (*tile->checked ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter);
    } else {
        TilePainter::lead(painter, lead, tile->icon, tile->color, false, false);
    }

    double right = card.right() - TilePainter::kPadding;
    if (tile->warning && !tile->checked) {
        const QRectF mark(right - kIcon, card.center().y() - kIcon / 2.0, kIcon, kIcon);
        painter->drawPixmap(mark.topLeft(),
                            MaterialIcons::pixmap(QStringLiteral("warning"), scheme.error, kIcon));
        right = mark.left() - 8;
    }
    const double textLeft = lead.right() + 14;
    const double textWidth = right - textLeft;
    const QFont titleFont = AppTheme::current().font(16, 600);
    const QFontMetrics titleMetrics(titleFont);
    painter->setFont(titleFont);
    painter->setPen(scheme.onSurface);
    painter->drawText(QRectF(textLeft, card.top() + 12, textWidth, titleMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      titleMetrics.elidedText(tile->title, Qt::ElideRight, int(textWidth)));
    const QFont subtitleFont = AppTheme::current().font(13);
    const QFontMetrics metrics(subtitleFont);
    painter->setFont(subtitleFont);
    painter->setPen(scheme.onSurfaceVariant);
    painter->drawText(
        QRectF(textLeft, card.top() + 14 + titleMetrics.height(), textWidth, metrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        metrics.elidedText(tile->subtitle, Qt::ElideRight, int(textWidth)));
    painter->restore();
}
