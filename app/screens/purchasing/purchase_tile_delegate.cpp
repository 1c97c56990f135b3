/*
 * Paints purchasing cards and reports clicks on their icon buttons. Painting and hit testing both
 * take the tile from m_tileAt and the button places from buttonRect(), so a button answers exactly
 * where it is drawn. An event filter on the view's viewport sees the mouse before the view does.
 * While a selection is active, buttons are neither drawn nor answered, and clicks pass on to the
 * view.
 */
#include "screens/purchasing/purchase_tile_delegate.h"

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

}  // namespace

// The view becomes the delegate's parent and so deletes it. `selection` may be null, which is why
// each use tests it first.
PurchaseTileDelegate::PurchaseTileDelegate(QAbstractItemView* view, TileAt tileAt,
                                           SelectionState* selection)
    : QStyledItemDelegate(view), m_view(view), m_tileAt(std::move(tileAt)), m_selection(selection)
{
    // Item views receive their mouse events on the viewport, so a filter on the view itself would
    // miss them.
    m_view->viewport()->installEventFilter(this);
}

QRect PurchaseTileDelegate::buttonRect(const QRect& rowRect, int button, int count)
{
    // The 6 lets the buttons reach a little into the card's padding.
    const int right = rowRect.right() - TilePainter::kPadding + 6;
    // Counted back from the end: with two buttons of 36 and a gap of 2, button 0 starts at right -
    // 74 and button 1 at right - 36, so the last one has no gap after it.
    const int left = right - (count - button) * (kButtonSize + kButtonGap) + kButtonGap;
    return {left, rowRect.center().y() - kButtonSize / 2, kButtonSize, kButtonSize};
}

QSize PurchaseTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), kTileHeight + 2 * TilePainter::kGap};
}

void PurchaseTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    const std::optional<PurchaseTile> tile = m_tileAt(index);
    if (!tile) {
        return;
    }
    const auto& theme = AppTheme::current();
    // True only with a selection object present, which is what allows the later
    // m_selection->isSelected() call without another null test.
    const bool selecting = m_selection && m_selection->isActive();
    const qint64 id = index.data(RecordTableModelBase::IdRole).toLongLong();

    painter->save();
    const QRectF card = TilePainter::ground(painter, option);
    const QRectF lead = TilePainter::leadRect(card);
    TilePainter::lead(painter, lead, tile->icon, tile->color, selecting,
                      selecting && m_selection->isSelected(id));

    // `right` is the edge still free. Buttons, figure and badge are placed from the end inwards
    // and each moves it left; the title and subtitle get what remains. Changing the order of these
    // blocks changes the order on the card.
    qreal right = card.right() - TilePainter::kPadding;
    const int buttons = selecting ? 0 : static_cast<int>(tile->buttons.size());
    for (int i = 0; i < buttons; ++i) {
        const QRect mark = buttonRect(option.rect, i, buttons);
        const QColor ink = tile->buttons[i].startsWith(QLatin1String("delete"))
                               ? theme.scheme.error
                               : theme.scheme.onSurfaceVariant;
        // Centres the icon in its button: (36 - 20) / 2 leaves 8 pixels on each side.
        const int inset = (kButtonSize - kButtonIcon) / 2;
        painter->drawPixmap(mark.adjusted(inset, inset, -inset, -inset),
                            MaterialIcons::pixmap(tile->buttons[i], ink, kButtonIcon));
    }
    if (buttons > 0) {
        right = buttonRect(option.rect, 0, buttons).left() - 4;
    }
    if (!tile->trailing.isEmpty()) {
        const QFont font = theme.font(14, 600);
        painter->setFont(font);
        painter->setPen(theme.scheme.onSurface);
        const int width = QFontMetrics(font).horizontalAdvance(tile->trailing);
        const QRectF text(right - width, card.top(), width, card.height());
        painter->drawText(text, Qt::AlignRight | Qt::AlignVCenter, tile->trailing);
        right = text.left() - 12;
    }
    if (!selecting && !tile->badge.isEmpty()) {
        const QRectF badge =
            TilePainter::badge(painter, card, right, tile->badge, tile->color, theme.font(11, 700));
        right = badge.left() - 12;
    }
    TilePainter::texts(painter, card, lead.right() + 14, right, tile->title, tile->subtitle);
    painter->restore();
}

bool PurchaseTileDelegate::eventFilter(QObject* watched, QEvent* event)
{
    const bool release = event->type() == QEvent::MouseButtonRelease;
    if (watched != m_view->viewport() || (!release && event->type() != QEvent::MouseButtonPress &&
                                          event->type() != QEvent::MouseButtonDblClick)) {
        return false;
    }
    // The cast holds because only press, release and double-click events get past the test above.
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    const QModelIndex index = m_view->indexAt(at);
    if (mouse->button() != Qt::LeftButton || !index.isValid() ||
        (m_selection && m_selection->isActive())) {
        return false;
    }
    const std::optional<PurchaseTile> tile = m_tileAt(index);
    if (!tile) {
        return false;
    }
    const int count = static_cast<int>(tile->buttons.size());
    const QRect row = m_view->visualRect(index);
    for (int i = 0; i < count; ++i) {
        if (buttonRect(row, i, count).contains(at)) {
            // Press and double-click on a button are swallowed without a signal, so the view does
            // not treat them as a click on the card; only the release reports the button.
            if (release) {
                emit buttonClicked(index, tile->buttons[i]);
            }
            return true;
        }
    }
    return false;
}
