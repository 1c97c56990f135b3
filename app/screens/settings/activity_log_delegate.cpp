/*
 * Paints one log row from the model's roles at a fixed height. The width is shared out from both
 * ends: the icon takes the left, the time takes its measured width on the right, and the action
 * with its subtitle gets what is left between them. Colours and fonts are read from the current
 * theme at each paint.
 */
#include "screens/settings/activity_log_delegate.h"

#include <QPainter>

#include "screens/settings/activity_log_model.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/tile_painter.h"

namespace {

constexpr int kPadding = 16;
constexpr int kIconSize = 24;

}  // namespace

ActivityLogDelegate::ActivityLogDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QSize ActivityLogDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The height must stay the same for each row, because the log's list is set to uniform item
    // sizes.
    return {option.rect.width(), kRowHeight};
}

void ActivityLogDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    const AppThemeData& theme = AppTheme::current();
    const QRect row = option.rect;
    // The painter also draws the other rows, so the font, pen and render hint set here are undone
    // by restore() at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    const QRect icon(row.left() + kPadding, row.center().y() - kIconSize / 2, kIconSize, kIconSize);
    painter->drawPixmap(icon,
                        MaterialIcons::pixmap(index.data(ActivityLogModel::IconRole).toString(),
                                              theme.scheme.primary, kIconSize));

    const QFont timeFont = theme.font(11);
    const QString time = index.data(ActivityLogModel::TimeRole).toString();
    const int timeWidth = QFontMetrics(timeFont).horizontalAdvance(time);
    // The time is measured before the middle text is placed, because its left edge decides where
    // that text must end.
    const QRect timeRect(row.right() - kPadding - timeWidth, row.top(), timeWidth, row.height());
    painter->setFont(timeFont);
    painter->setPen(theme.scheme.onSurfaceVariant);
    painter->drawText(timeRect, Qt::AlignRight | Qt::AlignVCenter, time);

    const int textLeft = icon.right() + kPadding;
    // In a row 400 wide starting at 0, with a time 80 wide, the icon ends at 39, the text starts
    // at 55, the time starts at 303 and the text gets 303 - 12 - 55 = 236 pixels.
    const QRect text(textLeft, row.top() + 10, timeRect.left() - 12 - textLeft, row.height() - 20);
    TilePainter::pinnedTexts(painter, text, index.data().toString(), theme.font(14, 600),
                             index.data(ActivityLogModel::SubtitleRole).toString());

    painter->setPen(QPen(theme.scheme.outlineVariant, 1));
    painter->drawLine(row.left() + kPadding, row.bottom(), row.right() - kPadding, row.bottom());
    painter->restore();
}
