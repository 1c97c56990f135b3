/*
 * Draws a whole summary row as one rounded card and tells the view how tall that card must be.
 * paint() and sizeHint() both fetch their texts through textOf() and measure them with
 * wrappedHeight(), using the same fonts and the same inner width. The two share their geometry
 * only through kPadding, kHeader and a few literal gaps, so a change to the layout in one has to
 * be repeated in the other or texts run out of the card.
 */
#include "screens/puantaj/summary_card_delegate.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>

#include "theme/app_theme.h"
#include "theme/material_shades.h"
#include "widgets/elided_text.h"
#include "widgets/tile_painter.h"

namespace {

// Goes from whichever column the view passes to the wanted one in the same row, so a single index
// is enough for the whole card.
QString textOf(const QModelIndex& index, int column)
{
    return index.sibling(index.row(), column).data(Qt::DisplayRole).toString();
}

// Used for both measuring and drawing the pay line; a different scale in one of them would make
// the reserved height wrong.
QFont smallOf(const QFont& font)
{
    return AppThemeData::scaled(font, 0.85);
}

constexpr int kPadding = 14;
constexpr int kHeader = 46;  // name row, "net" and the divider

// The height of a text wrapped at words into `width`.
int wrappedHeight(const QFont& font, const QString& text, int width)
{
    // The 10000 only leaves room downwards, so the result is the text's own height. The width is
    // kept at 1 or more because an empty rectangle gives nothing to wrap into.
    return QFontMetrics(font)
        .boundingRect(QRect(0, 0, qMax(1, width), 10000), Qt::TextWordWrap, text)
        .height();
}
}  // namespace

// Takes the viewport's width while the parent is an item view, otherwise the option's rectangle. A
// viewport of 500 gives 500 and one of 150 gives 200, the lower limit.
int SummaryCardDelegate::cardWidth(const QStyleOptionViewItem& option) const
{
    const auto* view = qobject_cast<const QAbstractItemView*>(parent());
    const int width = view ? view->viewport()->width() : option.rect.width();
    return qMax(200, width);
}

void SummaryCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    const AppThemeData& theme = AppTheme::current();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Leaves 4 pixels free above and below, so cards in adjoining rows stand 8 apart.
    const QRect card = option.rect.adjusted(0, 4, 0, -4);
    QPainterPath outline;
    // The half pixel inset puts the one pixel outline on pixel centres, which keeps it sharp under
    // antialiasing.
    outline.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter->fillPath(outline, theme.scheme.surfaceContainerLow);
    painter->setPen(theme.scheme.outlineVariant);
    painter->drawPath(outline);

    const QRect inner = card.adjusted(kPadding, 8, -kPadding, -8);
    // A row without a decoration gives an invalid colour, and the dot then falls back to the
    // theme's primary.
    const QColor dot =
        index.sibling(index.row(), NameColumn).data(Qt::DecorationRole).value<QColor>();
    TilePainter::dot(painter, QRect(inner.left(), inner.top() + 8, 14, 14),
                     dot.isValid() ? dot : theme.scheme.primary);

    QFont bold = option.font;
    bold.setBold(true);
    const QFont net = AppThemeData::scaled(bold, 1.15);
    const QFont small = smallOf(option.font);

    // The net at the end, the name takes what is left.
    const QString netText = textOf(index, NetColumn);
    const int netWidth = QFontMetrics(net).horizontalAdvance(netText) + 4;
    const QRect netRect(inner.right() - netWidth, inner.top(), netWidth, 22);
    painter->setFont(net);
    painter->setPen(Shade::green800);
    painter->drawText(netRect, Qt::AlignRight | Qt::AlignVCenter, netText);
    painter->setFont(small);
    painter->setPen(theme.scheme.onSurfaceVariant);
    painter->drawText(QRect(netRect.left(), netRect.bottom(), netWidth, 14),
                      Qt::AlignRight | Qt::AlignTop, QStringLiteral("net"));

    // The name starts 24 to the right for the dot and ends 8 before the net. With the inner left
    // at 14 and the net at 300, it starts at 38 and is 254 wide, ending at 292.
    const QRect nameRect(inner.left() + 24, inner.top(), netRect.left() - inner.left() - 32, 30);
    drawElidedText(painter, nameRect, textOf(index, NameColumn), bold, theme.scheme.onSurface);

    // The line sits 40 below the inner top and the counts start 6 further down, which makes up the
    // 46 of kHeader.
    const int dividerY = inner.top() + kHeader - 6;
    painter->setPen(theme.scheme.outlineVariant);
    painter->drawLine(inner.left(), dividerY, inner.right(), dividerY);

    // The counts and the pay line wrap at words on a narrow window rather than being cut.
    painter->setFont(option.font);
    painter->setPen(theme.scheme.onSurface);
    const QString counts = textOf(index, CountsColumn);
    const int countsHeight = wrappedHeight(option.font, counts, inner.width());
    const QRect countsRect(inner.left(), dividerY + 6, inner.width(), countsHeight);
    painter->drawText(countsRect, Qt::TextWordWrap, counts);
    painter->setFont(small);
    painter->setPen(theme.scheme.onSurfaceVariant);
    const QString pay = textOf(index, PayColumn);
    painter->drawText(QRect(inner.left(), countsRect.bottom() + 4, inner.width(),
                            wrappedHeight(small, pay, inner.width())),
                      Qt::TextWordWrap, pay);
    painter->restore();
}

// Adds the inner margins (8 and 8), the header, both wrapped texts, the gap of 4 between them and
// 10 that covers the 8 lost around the card. Counts of 16 and a pay line of 14 give 8 + 46 + 16 +
// 4 + 14 + 8 + 10 = 106.
QSize SummaryCardDelegate::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    const int width = cardWidth(option);
    const int inner = width - 2 * kPadding;
    const int height =
        8 + kHeader + wrappedHeight(option.font, textOf(index, CountsColumn), inner) + 4 +
        wrappedHeight(smallOf(option.font), textOf(index, PayColumn), inner) + 8 + 10;
    return {width, height};
}
