/*
 * Draws record cards and catches the clicks on their buttons and badges. Painting and hit testing
 * both ask the TileAt callback for the row's content and share buttonRect, so a button is hit
 * where it is drawn. The parts are laid out from the right end inwards, and the texts get the room
 * that is left. While selection is active the buttons, badge and dot are not drawn and clicks go
 * on to the view.
 */
#include "widgets/record_tile_delegate.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>

#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/record_table_model_base.h"
#include "widgets/selection_state.h"
#include "widgets/tile_painter.h"

namespace {

constexpr int kButtonGap = 2;
constexpr int kButtonIcon = 20;
constexpr int kPartGap = 12;
constexpr int kDot = 10;

QFont badgeFont()
{
    return AppTheme::current().font(11, 700);
}

QFont trailingFont(const RecordTile& tile)
{
    return AppTheme::current().font(tile.trailingSize, 600);
}

QRectF cardOf(const QRect& rowRect)
{
    return QRectF(rowRect).adjusted(0, TilePainter::kGap, 0, -TilePainter::kGap);
}

// Where the figure and the badge end: left of the buttons, else the card's padding.
qreal rightOfButtons(const QRect& rowRect, int buttons)
{
    // Button 0 is the leftmost, so its left edge less 4 pixels bounds the whole group.
    return buttons > 0 ? RecordTileDelegate::buttonRect(rowRect, 0, buttons).left() - 4
                       : cardOf(rowRect).right() - TilePainter::kPadding;
}

qreal leftOfTrailing(const RecordTile& tile, qreal right)
{
    // Without a figure the edge comes back unchanged, so no gap is left for a part that isn't
    // there.
    return tile.trailing.isEmpty()
               ? right
               : right - QFontMetrics(trailingFont(tile)).horizontalAdvance(tile.trailing) -
                     kPartGap;
}

}  // namespace

RecordTileDelegate::RecordTileDelegate(QAbstractItemView* view, TileAt tileAt,
                                       SelectionState* selection)
    : QStyledItemDelegate(view), m_view(view), m_tileAt(std::move(tileAt)), m_selection(selection)
{
    // Mouse events of an item view arrive at its viewport, so the filter has to sit there and not
    // on the view.
    m_view->viewport()->installEventFilter(this);
}

bool RecordTileDelegate::selecting() const
{
    // A null state means never selecting. The pointer is a plain one, so the state has to live as
    // long as the delegate is in use.
    return m_selection && m_selection->isActive();
}

QRect RecordTileDelegate::buttonRect(const QRect& rowRect, int button, int count)
{
    const int right = rowRect.right() - TilePainter::kPadding + 6;
    // Counts back from the right edge R in steps of 38 (36 plus a gap of 2), and the last button
    // has no gap after it. With two buttons, button 0 starts at R - 74 and button 1 at R - 36,
    // ending at R.
    const int left = right - (count - button) * (kButtonSize + kButtonGap) + kButtonGap;
    return {left, rowRect.center().y() - kButtonSize / 2, kButtonSize, kButtonSize};
}

QRectF RecordTileDelegate::badgeRect(const QRect& rowRect, const RecordTile& tile)
{
    // The same box TilePainter::badge draws.
    const QRectF card = cardOf(rowRect);
    // Repeats the order of paint() outside selection: buttons, figure, badge. A change to the
    // order or the gaps there is needed here too, or clicks would miss the badge.
    const qreal right =
        leftOfTrailing(tile, rightOfButtons(rowRect, static_cast<int>(tile.buttons.size())));
    const QFontMetrics metrics(badgeFont());
    const qreal width = metrics.horizontalAdvance(tile.badge) + 16;
    // Text 40 wide and 14 high gives a box of 56 by 20, starting 10 above the card's centre and so
    // centred on it.
    return {right - width, card.center().y() - metrics.height() / 2.0 - 3, width,
            metrics.height() + 6.0};
}

QSize RecordTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // A row height of 0, the default, stands for unset.
    return {option.rect.width(),
            m_rowHeight > 0 ? m_rowHeight : kTileHeight + 2 * TilePainter::kGap};
}

void RecordTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    const std::optional<RecordTile> tile = m_tileAt(index);
    if (!tile) {
        return;
    }
    const auto& theme = AppTheme::current();
    const bool choosing = selecting();
    const qint64 id = index.data(RecordTableModelBase::IdRole).toLongLong();

    painter->save();
    const QRectF card = TilePainter::ground(painter, option);
    const QRectF lead = TilePainter::leadRect(card);
    TilePainter::lead(painter, lead, tile->icon, tile->color, choosing,
                      choosing && m_selection->isSelected(id), tile->largeBox);

    // Zero buttons while selecting also lets the figure move right into their room, since
    // rightOfButtons then returns the card's padding edge.
    const int buttons = choosing ? 0 : static_cast<int>(tile->buttons.size());
    for (int i = 0; i < buttons; ++i) {
        const QRect mark = buttonRect(option.rect, i, buttons);
        // Matched by prefix, so "delete_outline" gets the error colour as well as "delete".
        const QColor ink = tile->buttons[i].startsWith(QLatin1String("delete"))
                               ? theme.scheme.error
                               : theme.scheme.onSurfaceVariant;
        // (36 - 20) / 2 = 8 pixels on each side centre the icon in its button.
        const int inset = (kButtonSize - kButtonIcon) / 2;
        painter->drawPixmap(mark.adjusted(inset, inset, -inset, -inset),
                            MaterialIcons::pixmap(tile->buttons[i], ink, kButtonIcon));
    }
    // From here on `right` is the free edge: each part drawn ends at it and then moves it left by
    // its own width and a gap. The order of the blocks is therefore the order on the card, and a
    // skipped part takes no room.
    qreal right = rightOfButtons(option.rect, buttons);
    if (!tile->trailing.isEmpty() && tile->wholeFigure) {
        right = TilePainter::figure(painter, card, right, tile->trailing, theme.scheme.onSurface) -
                kPartGap;
    } else if (!tile->trailing.isEmpty()) {
        const QFont font = trailingFont(*tile);
        painter->setFont(font);
        painter->setPen(theme.scheme.onSurface);
        const int width = QFontMetrics(font).horizontalAdvance(tile->trailing);
        const QRectF text(right - width, card.top(), width, card.height());
        painter->drawText(text, Qt::AlignRight | Qt::AlignVCenter, tile->trailing);
        right = text.left() - kPartGap;
    }
    if (!choosing && !tile->badge.isEmpty()) {
        const QRectF badge = TilePainter::badge(
            painter, card, right, tile->badge, tile->badgeColor.value_or(tile->color), badgeFont());
        right = badge.left() - kPartGap;
    }
    if (!tile->mark.isEmpty()) {
        const int size = tile->markSize;
        const QRectF place(right - size, card.center().y() - size / 2.0, size, size);
        painter->drawPixmap(place.toRect(),
                            MaterialIcons::pixmap(tile->mark, tile->markColor, size));
        right = place.left() - tile->markGap;
    }
    if (!choosing && tile->dot) {
        const QRectF dot(right - kDot, card.center().y() - kDot / 2.0, kDot, kDot);
        TilePainter::dot(painter, dot, *tile->dot);
        right = dot.left() - kPartGap;
    }
    // Comes last because only now is the right limit of the texts known.
    TilePainter::texts(painter, card, lead.right() + 14, right, tile->title, tile->subtitle, 600,
                       tile->textTop);
    painter->restore();
}

bool RecordTileDelegate::eventFilter(QObject* watched, QEvent* event)
{
    const bool release = event->type() == QEvent::MouseButtonRelease;
    // Only these three types go further, which is what makes the cast to QMouseEvent below valid.
    if (watched != m_view->viewport() || (!release && event->type() != QEvent::MouseButtonPress &&
                                          event->type() != QEvent::MouseButtonDblClick)) {
        return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    const QModelIndex index = m_view->indexAt(at);
    // While selecting, no click is held back, so a press where a button would be still counts for
    // the row.
    if (mouse->button() != Qt::LeftButton || !index.isValid() || selecting()) {
        return false;
    }
    const std::optional<RecordTile> tile = m_tileAt(index);
    if (!tile) {
        return false;
    }
    const int count = static_cast<int>(tile->buttons.size());
    const QRect row = m_view->visualRect(index);
    for (int i = 0; i < count; ++i) {
        if (buttonRect(row, i, count).contains(at)) {
            // Press and double click are swallowed without a signal, so the view never sees half
            // of a click on a button; the release reports it.
            if (release) {
                emit buttonClicked(index, tile->buttons[i]);
            }
            return true;
        }
    }
    // Tested after the buttons; when the badge isn't clickable, the event falls through as a click
    // on the card.
    if (m_badgeClickable && !tile->badge.isEmpty() && badgeRect(row, *tile).contains(at)) {
        if (release) {
            emit badgeClicked(index);
        }
        return true;
    }
    return false;
}
