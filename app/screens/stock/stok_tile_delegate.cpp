/*
 * Paints a stock row as a card from a description supplied by the caller, so the delegate knows
 * nothing of the model behind the index. A row without a description stays blank but still takes
 * its height.
 */
#include "screens/stock/stok_tile_delegate.h"

#include <QPainter>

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
    // The gap is added above and below the card: the row is 68 pixels plus two gaps high.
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
    TilePainter::lead(painter, lead, tile->icon, tile->color, tile->checked.has_value(),
                      tile->checked.value_or(false), true);
    double right = card.right() - TilePainter::kPadding;
    // Tests whether a tick state exists, not whether it is ticked, so selection mode hides the
    // mark on unticked rows too. Drawing it moves the text's right limit 22 + 8 = 30 pixels to the
    // left, which keeps long titles off the mark.
    if (tile->warning && !tile->checked) {
        const QRectF mark(right - kIcon, card.center().y() - kIcon / 2.0, kIcon, kIcon);
        painter->drawPixmap(mark.topLeft(),
                            MaterialIcons::pixmap(QStringLiteral("warning"), scheme.error, kIcon));
        right = mark.left() - 8;
    }
    TilePainter::texts(painter, card, lead.right() + 14, right, tile->title, tile->subtitle, 600,
                       12);
    painter->restore();
}
