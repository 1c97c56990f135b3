/*
 * Draws a sale as a card and turns a click on its delete mark into a signal. The sale and the
 * swipe distance come from the two callbacks given at construction, while the texts come from
 * columns 0 and 1 of the model. Painting and hit testing both take the mark's place from
 * deleteRect, so the drawn mark and its clickable area stay together.
 */
#include "screens/satis/satis_card_delegate.h"

#include <QPainter>

#include "models/satis.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "theme/material_shades.h"
#include "widgets/row_click.h"
#include "widgets/swipe_ground.h"
#include "widgets/tile_painter.h"

namespace {

constexpr int kPadding = 14;
constexpr int kBadgeSize = 40;
constexpr int kBadgeIcon = 22;
constexpr int kMarkSize = 22;
constexpr int kMarkArea = 40;
constexpr double kSwipeRadius = 14;

// Half the gap is taken off above and half below, so a 74 high row holds a 68 high card and
// neighbouring cards lie 6 apart.
QRect cardOf(const QRect& row)
{
    return row.adjusted(0, SatisCardDelegate::kGap / 2, 0, -SatisCardDelegate::kGap / 2);
}

}  // namespace

// An empty swipeOffset means that no card is ever swiped, but saleAt is called unchecked and has
// to be set.
SatisCardDelegate::SatisCardDelegate(SaleAt saleAt, SwipeOffset swipeOffset, QObject* parent)
    : QStyledItemDelegate(parent),
      m_saleAt(std::move(saleAt)),
      m_swipeOffset(std::move(swipeOffset))
{}

QRect SatisCardDelegate::deleteRect(const QRect& rowRect)
{
    // In a row 300 wide starting at 0 the area covers 253 to 292, leaving 7 pixels to the card's
    // edge.
    const QRect card = cardOf(rowRect);
    return {card.right() - kPadding / 2 - kMarkArea + 1, card.center().y() - kMarkArea / 2,
            kMarkArea, kMarkArea};
}

QSize SatisCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), kCardHeight + kGap};
}

void SatisCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    const Satis* sale = m_saleAt(index);
    if (!sale) {
        return;
    }
    const AppThemeData& theme = AppTheme::current();
    const QRect card = cardOf(option.rect);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const int swiped = m_swipeOffset ? m_swipeOffset(index) : 0;
    // The ground is painted before the painter is shifted, so it stays in place while everything
    // drawn afterwards moves left and uncovers it.
    if (swiped < 0) {
        paintSwipeGround(painter, QRectF(card),
                         QRect(card.right() - kPadding - kBadgeIcon,
                               card.center().y() - kBadgeIcon / 2, kBadgeIcon, kBadgeIcon),
                         kSwipeRadius);
        painter->translate(swiped, 0);
    }
    TilePainter::cardGround(painter, QRectF(card));

    const bool cash = sale->odemeTuru == SatisOdemeTuru::nakit;
    const QColor color = cash ? Shade::green800 : Shade::orange800;
    const QRect badge(card.left() + kPadding, card.center().y() - kBadgeSize / 2, kBadgeSize,
                      kBadgeSize);
    TilePainter::lead(painter, QRectF(badge),
                      cash ? QStringLiteral("payments") : QStringLiteral("receipt_long"), color,
                      false, false);

    // The +1 makes up for QRect::center rounding down on even sizes: the 22 pixel icon gets 9
    // pixels on each side of the 40 pixel area.
    const QRect mark = deleteRect(option.rect);
    painter->drawPixmap(QRect(mark.center().x() - kMarkSize / 2 + 1,
                              mark.center().y() - kMarkSize / 2 + 1, kMarkSize, kMarkSize),
                        MaterialIcons::pixmap(QStringLiteral("delete_outline"),
                                              theme.scheme.onSurfaceVariant, kMarkSize));

    const int left = badge.right() + kPadding;
    const QRect text(left, card.top() + 12, mark.left() - 8 - left, card.height() - 24);
    TilePainter::pinnedTexts(painter, text, index.data().toString(), theme.font(15, 600),
                             index.siblingAtColumn(1).data().toString());
    painter->restore();
}

bool SatisCardDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                    const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // Returning true marks the release as handled; any other event goes on to the base class.
    if (leftReleaseIn(event, deleteRect(option.rect))) {
        emit deleteClicked(index);
        return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
