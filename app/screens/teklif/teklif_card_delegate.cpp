/*
 * Paints list rows as cards and catches clicks on their menu mark. The paint method works inwards
 * from both edges: the check box or badge takes the left, the menu mark and the trailing text take
 * the right, and title and subtitle get the width between, cut with an ellipsis. Clicks are seen
 * by an event filter on the view's viewport, before the view handles them. Painting and click test
 * both take the mark from trailingRect, so the drawn mark and the area that reacts stay the same.
 */
#include "screens/teklif/teklif_card_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionButton>

#include "theme/app_theme.h"
#include "theme/material_icons.h"

namespace {

constexpr int kGap = 4;
constexpr int kPadding = 14;
constexpr int kLeading = 40;

// The gap is cut from the top and bottom of the row, so two neighbouring cards stand 8 pixels
// apart.
QRectF cardOf(const QRect& rowRect)
{
    return QRectF(rowRect).adjusted(0, kGap, 0, -kGap);
}

}  // namespace

TeklifCardDelegate::TeklifCardDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view), m_view(view)
{
    // Mouse events of an item view arrive at its viewport, so a filter on the view itself would
    // miss them.
    view->viewport()->installEventFilter(this);
}

// For a row 300 wide and 76 high at the origin, the card spans y 4 to 71 and its last pixel column
// is 299. The mark then starts at x = 299 - 40 - 8 = 251 and y = 37 - 20 = 17.
QRect TeklifCardDelegate::trailingRect(const QRect& rowRect)
{
    const QRect card = cardOf(rowRect).toRect();
    return {card.right() - kTrailingSize - 8, card.center().y() - kTrailingSize / 2, kTrailingSize,
            kTrailingSize};
}

QSize TeklifCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // Each row is 68 + 2 * 4 = 76 high whatever it holds; paint places its texts by fixed offsets
    // that count on this height.
    return {option.rect.width(), kCardHeight + 2 * kGap};
}

void TeklifCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    const auto& theme = AppTheme::current();
    const auto& scheme = theme.scheme;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF card = cardOf(option.rect);
    QPainterPath outline;
    outline.addRoundedRect(card, 12, 12);
    const bool hovered = option.state & QStyle::State_MouseOver;
    painter->fillPath(outline, hovered ? scheme.surfaceContainerHigh : scheme.surfaceContainerLow);

    const QRectF leading(card.left() + kPadding, card.center().y() - kLeading / 2.0, kLeading,
                         kLeading);
    const QVariant check = index.data(Qt::CheckStateRole);
    const QVariant badge = index.data(Qt::DecorationRole);
    // An unchecked state is a valid value too, so such a row shows an empty box. The check state
    // wins over a badge when a row has both.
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

    const QString trailingText = index.siblingAtColumn(2).data().toString();
    // textRight is the right limit for what is still to be drawn and moves left with each part. In
    // a row 300 wide with a menu it is 251 - 4 = 247; a trailing text 60 wide moves it to 247 - 60
    // - 12 = 175. With a badge the title starts at 14 + 40 + 14 = 68, which leaves it 107.
    qreal textRight = card.right() - kPadding;
    if (m_showsMenu) {
        const QRect mark = trailingRect(option.rect);
        // Eight pixels off each side leave a 24 pixel icon within the 40 pixel click area,
        // matching the size asked of the pixmap.
        painter->drawPixmap(mark.adjusted(8, 8, -8, -8),
                            MaterialIcons::pixmap(QStringLiteral("more_vert"),
                                                  scheme.onSurfaceVariant, kTrailingSize - 16));
        textRight = mark.left() - 4;
    }
    if (!trailingText.isEmpty()) {
        const QFont font = theme.font(15, 600);
        const QFontMetrics metrics(font);
        const int width = metrics.horizontalAdvance(trailingText);
        painter->setFont(font);
        painter->setPen(scheme.onSurface);
        painter->drawText(QRectF(textRight - width, card.top(), width, card.height()),
                          Qt::AlignRight | Qt::AlignVCenter, trailingText);
        textRight -= width + 12;
    }

    const qreal textLeft =
        check.isValid() || badge.isValid() ? leading.right() + 14 : card.left() + kPadding + 4;
    const qreal textWidth = textRight - textLeft;
    const QFont titleFont = theme.font(16, 600);
    const QFontMetrics titleMetrics(titleFont);
    painter->setFont(titleFont);
    painter->setPen(scheme.onSurface);
    painter->drawText(
        QRectF(textLeft, card.top() + 12, textWidth, titleMetrics.height()),
        Qt::AlignLeft | Qt::AlignVCenter,
        titleMetrics.elidedText(index.data().toString(), Qt::ElideRight, int(textWidth)));
    const QFont subtitleFont = theme.font(13);
    const QFontMetrics subtitleMetrics(subtitleFont);
    painter->setFont(subtitleFont);
    painter->setPen(scheme.onSurfaceVariant);
    painter->drawText(QRectF(textLeft, card.top() + 14 + titleMetrics.height(), textWidth,
                             subtitleMetrics.height()),
                      Qt::AlignLeft | Qt::AlignVCenter,
                      subtitleMetrics.elidedText(index.siblingAtColumn(1).data().toString(),
                                                 Qt::ElideRight, int(textWidth)));
    painter->restore();
}

bool TeklifCardDelegate::editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&,
                                     const QModelIndex&)
{
    // The base version flips a checkable item's state on a click in its box, which together with
    // the card's click would undo the tick.
    return false;
}

bool TeklifCardDelegate::eventFilter(QObject* watched, QEvent* event)
{
    const bool release = event->type() == QEvent::MouseButtonRelease;
    // The event type is settled before the cast below: press and release are mouse events, others
    // reaching the viewport may not be.
    if (!m_showsMenu || watched != m_view->viewport() ||
        (!release && event->type() != QEvent::MouseButtonPress)) {
        return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    const QModelIndex index = m_view->indexAt(at);
    if (mouse->button() != Qt::LeftButton || !index.isValid() ||
        !trailingRect(m_view->visualRect(index)).contains(at)) {
        return false;
    }
    // The press is swallowed as well, without a signal, so that the view does not see half a
    // click; the release does the reporting.
    if (release) {
        emit menuClicked(index, mouse->globalPosition().toPoint());
    }
    return true;
}
