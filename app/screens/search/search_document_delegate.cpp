/*
 * Draws a found document as a card with a coloured PDF mark, title, subtitle, a row of tag chips
 * and a menu mark. The texts are read from sibling columns of the index's row, so it doesn't
 * matter which column the view passes. menuRect serves both paint and editorEvent, which keeps the
 * drawn menu mark and its clickable area in the same place.
 */
#include "screens/search/search_document_delegate.h"

#include <QMouseEvent>
#include <QPainter>

#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/elided_text.h"
#include "widgets/pill_badge.h"
#include "widgets/row_click.h"
#include "widgets/tile_painter.h"

namespace {

QString textOf(const QModelIndex& index, int column)
{
    return index.sibling(index.row(), column).data(Qt::DisplayRole).toString();
}
}  // namespace

QRect SearchDocumentDelegate::menuRect(const QRect& rect)
{
    // The 4 pixels taken off above and below must match the card in paint. In a row 300 wide
    // starting at 0 the area covers 255 to 294.
    const QRect card = rect.adjusted(0, 4, 0, -4);
    return {card.right() - 44, card.top() + 8, 40, 40};
}

void SearchDocumentDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    const AppThemeData& theme = AppTheme::current();
    const QRect card = option.rect.adjusted(0, 4, 0, -4);
    painter->save();
    TilePainter::cardGround(painter, QRectF(card));

    // The title cell's decoration holds the mark's colour; without one the theme's outline colour
    // is used.
    const QVariant mark = index.sibling(index.row(), TitleColumn).data(Qt::DecorationRole);
    const QColor colour = mark.isValid() ? mark.value<QColor>() : theme.scheme.outline;
    const QRect circle(card.left() + 14, card.top() + 12, 36, 36);
    TilePainter::dot(painter, circle, colour);
    painter->drawPixmap(circle.adjusted(8, 8, -8, -8),
                        MaterialIcons::pixmap(QStringLiteral("picture_as_pdf"), Qt::white, 20));

    const QRect menu = menuRect(option.rect);
    painter->drawPixmap(
        menu.adjusted(9, 9, -9, -9),
        MaterialIcons::pixmap(QStringLiteral("more_vert"), theme.scheme.onSurfaceVariant, 22));

    const int left = circle.right() + 12;
    // Title and subtitle end 4 pixels before the menu area: in a 300 wide card they start at 61
    // and are 255 - 4 - 61 = 190 wide.
    const int width = menu.left() - 4 - left;
    drawElidedText(painter, QRect(left, card.top() + 10, width, 20), textOf(index, TitleColumn),
                   theme.font(15, 600), theme.scheme.onSurface);
    drawElidedText(painter, QRect(left, card.top() + 31, width, 18), textOf(index, SubtitleColumn),
                   theme.font(12), theme.scheme.onSurfaceVariant);

    // The tags as chips on one line; those that do not fit are left out.
    const QFont chipFont = theme.font(11, 500);
    const QFontMetrics chipMetrics(chipFont);
    int x = left;
    const int chipTop = card.top() + 54;
    // Tags arrive in one cell, separated by line breaks; an empty cell gives no chips.
    for (const QString& tag :
         textOf(index, TagsColumn).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const int chipWidth = chipMetrics.horizontalAdvance(tag) + 14;
        // Chips may run on below the menu area, which ends above them, up to 12 pixels from the
        // card's edge. The first tag that doesn't fit ends the row, even if a later one is
        // shorter. For example, a 50 wide tag makes a 64 wide chip at 61, and the next starts at
        // 131.
        if (x + chipWidth > card.right() - 12) {
            break;
        }
        paintPillBadge(painter, QRectF(x, chipTop, chipWidth, 20), tag,
                       withAlpha(theme.scheme.primary, 0.10), theme.scheme.primary, chipFont);
        x += chipWidth + 6;
    }
    painter->restore();
}

QSize SearchDocumentDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), kHeight};
}

bool SearchDocumentDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                                         const QStyleOptionViewItem& option,
                                         const QModelIndex& index)
{
    // The global position goes along with the signal so that the receiver can open a menu at the
    // pointer.
    if (const QMouseEvent* mouse = leftReleaseIn(event, menuRect(option.rect))) {
        emit menuClicked(index, mouse->globalPosition().toPoint());
        return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
