/*
 * Paints a record row as a rounded card and turns clicks on its menu mark into a signal. Painting
 * closes in from both ends: a leading check box or badge decides where the text starts, the menu
 * mark and the trailing text move `textRight` to the left, and the title and subtitle are cut to
 * the width left between. Clicks are caught by an event filter on the view's viewport. Painting
 * and the click test both take the mark's place from `trailingRect`, so a change there moves the
 * two together.
 */
#include "widgets/record_card_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionButton>

#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/swipe_ground.h"
#include "widgets/tile_painter.h"

namespace {

constexpr int kCardGap = 4;
constexpr int kCardPadding = 14;
constexpr int kLeadingSize = 40;
constexpr int kDeleteIcon = 22;

// Each row gives up 4 px above and below its card, so the 76 px row asked for by `sizeHint` leaves
// a card of 68 px.
QRectF cardRectOf(const QRect& rowRect)
{
    return QRectF(rowRect).adjusted(0, kCardGap, 0, -kCardGap);
}

// A row may carry no colour or an invalid one; both give the fallback.
QColor colourOr(const QModelIndex& index, const QColor& fallback)
{
    const QVariant colour = index.data(Qt::ForegroundRole);
    return colour.canConvert<QColor>() && colour.value<QColor>().isValid() ? colour.value<QColor>()
                                                                           : fallback;
}

}  // namespace

RecordCardDelegate::RecordCardDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view), m_view(view)
{
    // Mouse events arrive at the viewport rather than the view itself, so the filter has to sit
    // there to see them first.
    view->viewport()->installEventFilter(this);
}

QRect RecordCardDelegate::trailingRect(const QRect& rowRect)
{
    const QRect card = cardRectOf(rowRect).toRect();
    return {card.right() - kTrailingSize - 8, card.center().y() - kTrailingSize / 2, kTrailingSize,
            kTrailingSize};
}

QSize RecordCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), kCardHeight + 2 * kCardGap};
}

void RecordCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    const auto& theme = AppTheme::current();
    const auto& scheme = theme.scheme;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardRectOf(option.rect);
    const int swiped = m_swipeOffset ? m_swipeOffset(index) : 0;
    if (swiped < 0) {
        const QRectF icon(card.right() - kCardPadding - kDeleteIcon,
                          card.center().y() - kDeleteIcon / 2.0, kDeleteIcon, kDeleteIcon);
        // The ground is painted before the shift, so it stays in place while everything drawn
        // after it moves left with the card.
        paintSwipeGround(painter, card, icon.toRect());
        painter->translate(swiped, 0);
    }
    QPainterPath outline;
    outline.addRoundedRect(card, 12, 12);
    const bool hovered = option.state & QStyle::State_MouseOver;
    painter->fillPath(outline, hovered ? scheme.surfaceContainerHigh : scheme.surfaceContainerLow);

    const QRectF leading(card.left() + kCardPadding, card.center().y() - kLeadingSize / 2.0,
                         kLeadingSize, kLeadingSize);
    const QVariant check = index.data(Qt::CheckStateRole);
    const QVariant badge = index.data(Qt::DecorationRole);
    // A check state wins over a badge: a row that carries both shows the box where the badge would
    // be.
    if (check.isValid()) {
        QStyleOptionButton box;
        box.rect = QRect(0, 0, 20, 20);
        box.rect.moveCenter(leading.center().toPoint());
        box.state = QStyle::State_Enabled |
                    (check.toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter);
    } else if (badge.isValid()) {
        painter->drawPixmap(leading.topLeft(), badge.value<QPixmap>());
    }

    const QModelIndex trailingIndex = index.siblingAtColumn(2);
    const QString trailingText = trailingIndex.data().toString();
    // The right limit of whatever is drawn next; each piece at the card's end moves it further
    // left, so their order matters.
    qreal textRight = card.right() - kCardPadding;
    if (m_showsMenu) {
        const QRect mark = trailingRect(option.rect);
        // The icon takes 24 of the mark's 40 px; the 8 px around it still count as the mark for a
        // click.
        painter->drawPixmap(mark.adjusted(8, 8, -8, -8),
                            MaterialIcons::pixmap(QStringLiteral("more_vert"),
                                                  scheme.onSurfaceVariant, kTrailingSize - 16));
        textRight = mark.left() - 4;
    }
    if (!trailingText.isEmpty() && m_trailingBadge) {
        const QRectF label =
            TilePainter::badge(painter, card, textRight, trailingText,
                               colourOr(trailingIndex, scheme.onSurface), theme.font(11, 700));
        textRight = label.left() - 12;
    } else if (!trailingText.isEmpty()) {
        const QFont font = m_smallTrailing ? theme.font(12, 600) : theme.font(15, 600);
        const QFontMetrics metrics(font);
        const int width = metrics.horizontalAdvance(trailingText);
        painter->setFont(font);
        painter->setPen(colourOr(trailingIndex, scheme.onSurface));
        painter->drawText(QRectF(textRight - width, card.top(), width, card.height()),
                          Qt::AlignRight | Qt::AlignVCenter, trailingText);
        textRight -= width + 12;
    }

    // With a box or badge the text starts 68 px into the card (14 + 40 + 14), without one 18 px.
    const qreal textLeft =
        check.isValid() || badge.isValid() ? leading.right() + 14 : card.left() + kCardPadding + 4;
    const qreal textWidth = textRight - textLeft;
    const QFont titleFont = theme.font(16, 600);
    const QFontMetrics titleMetrics(titleFont);
    painter->setFont(titleFont);
    painter->setPen(colourOr(index, scheme.onSurface));
    painter->drawText(
        QRectF(textLeft, card.top() + 12, textWidth, titleMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        titleMetrics.elidedText(index.data().toString(), Qt::ElideRight, int(textWidth)));
    const QModelIndex subtitleIndex = index.siblingAtColumn(1);
    const QFont subtitleFont = theme.font(13, m_emphasis && m_emphasis(index) ? 600 : 400);
    const QFontMetrics subtitleMetrics(subtitleFont);
    painter->setFont(subtitleFont);
    painter->setPen(colourOr(subtitleIndex, scheme.onSurfaceVariant));
    // The title starts 12 px below the card's top, so an offset of 14 px plus the title's height
    // leaves 2 px between the two lines.
    painter->drawText(QRectF(textLeft, card.top() + 14 + titleMetrics.height(), textWidth,
                             subtitleMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      subtitleMetrics.elidedText(subtitleIndex.data().toString(), Qt::ElideRight,
                                                 int(textWidth)));
    painter->restore();
}

bool RecordCardDelegate::editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&,
                                     const QModelIndex&)
{
    return false;
}

// Press and release on the mark are both swallowed, but only the release reports the click.
// Letting the press through would start the view's own handling of a click on that card.
bool RecordCardDelegate::eventFilter(QObject* watched, QEvent* event)
{
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if (!m_showsMenu || watched != m_view->viewport() ||
        (!release && event->type() != QEvent::MouseButtonPress)) {
        return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    // The position is in viewport coordinates, as `indexAt` and `visualRect` expect.
    const QPoint at = mouse->position().toPoint();
    const QModelIndex index = m_view->indexAt(at);
    if (mouse->button() != Qt::LeftButton || !index.isValid() ||
        !trailingRect(m_view->visualRect(index)).contains(at)) {
        return false;
    }
    if (release) {
        emit menuClicked(index, mouse->globalPosition().toPoint());
    }
    return true;
}
