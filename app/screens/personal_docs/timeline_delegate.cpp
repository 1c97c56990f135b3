/*
 * Paints a row of the time line straight from the model's roles, without a widget per row. dotRect
 * fixes where the rail runs, and the date column, the rail and the card are laid out from the same
 * width constants, so changing one moves the others along.
 */
#include "screens/personal_docs/timeline_delegate.h"

#include <QPainter>

#include "screens/personal_docs/timeline_model.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/elided_text.h"
#include "widgets/tile_painter.h"

namespace {

constexpr int kCardGap = 6;
constexpr int kPadding = 12;
constexpr int kOpenSize = 20;

}  // namespace

// The open mark takes the theme's primary colour at construction, while paint reads the current
// theme on each call.
TimelineDelegate::TimelineDelegate(QColor dotColor, QObject* parent)
    : QStyledItemDelegate(parent),
      m_dotColor(dotColor),
      m_openMark(MaterialIcons::pixmap(QStringLiteral("open_in_new"),
                                       AppTheme::current().scheme.primary, kOpenSize))
{}

// Centres the dot in the rail column: for a row at 0,0 that is 72 high, x is 76 + (32 - 14) / 2 =
// 85 and y is 35 - 7 = 28.
QRect TimelineDelegate::dotRect(const QRect& row)
{
    const int x = row.left() + kDateWidth + (kRailWidth - kDotSize) / 2;
    return {x, row.center().y() - kDotSize / 2, kDotSize, kDotSize};
}

// The height is the same for all rows, which a view set to uniform item sizes relies on.
QSize TimelineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), kRowHeight};
}

void TimelineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    const AppThemeData& theme = AppTheme::current();
    const QRect row = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    const QFont dateFont = theme.font(11);
    painter->setFont(dateFont);
    painter->setPen(theme.scheme.onSurfaceVariant);
    painter->drawText(QRect(row.left(), row.top(), kDateWidth - 4, row.height()),
                      Qt::AlignRight | Qt::AlignVCenter,
                      index.data(TimelineModel::DateRole).toString());

    const QRect dot = dotRect(row);
    QPen line(theme.scheme.outlineVariant, 2);
    painter->setPen(line);
    const int railX = dot.center().x();
    if (index.data(TimelineModel::LineAboveRole).toBool()) {
        painter->drawLine(railX, row.top(), railX, dot.top());
    }
    if (index.data(TimelineModel::LineBelowRole).toBool()) {
        // QRect::bottom() is the last pixel inside the row, so the extra 1 carries the rail to the
        // top of the next row and leaves no gap.
        painter->drawLine(railX, dot.bottom(), railX, row.bottom() + 1);
    }
    TilePainter::dot(painter, dot, m_dotColor);

    // In a row 400 wide and 72 high the card starts at 108 and is 292 wide and 60 high.
    const QRect card(row.left() + kDateWidth + kRailWidth, row.top() + kCardGap,
                     row.width() - kDateWidth - kRailWidth, row.height() - 2 * kCardGap);
    TilePainter::cardGround(painter, card);
    const QRect open(card.right() - kPadding - kOpenSize, card.center().y() - kOpenSize / 2,
                     kOpenSize, kOpenSize);
    painter->drawPixmap(open, m_openMark);
    // The text stops 8 pixels before the open mark. Title and page count share this rectangle, one
    // aligned to its top and the other to its bottom.
    const QRect text(card.left() + kPadding, card.top() + 8,
                     open.left() - 8 - card.left() - kPadding, card.height() - 16);
    drawElidedText(painter, text, index.data(Qt::DisplayRole).toString(), theme.font(14, 600),
                   theme.scheme.onSurface, Qt::AlignLeft | Qt::AlignTop);
    painter->setFont(theme.font(12));
    painter->setPen(theme.scheme.onSurfaceVariant);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignBottom,
                      index.data(TimelineModel::SubtitleRole).toString());
    painter->restore();
}
