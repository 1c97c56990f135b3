/*
 * Paints a waybill as a card and makes the invoiced mark on it clickable. The waybill behind an
 * index comes from the callback given to the constructor, while the two text lines come from the
 * model's first two columns. paint() draws the mark and eventFilter() works out its place again
 * through markRect(), so the two must agree on font, label and padding. In selection mode the mark
 * is neither drawn nor clickable.
 */
#include "screens/irsaliye/irsaliye_tile_delegate.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>

#include "models/irsaliye.h"
#include "theme/app_theme.h"
#include "widgets/selection_state.h"
#include "widgets/tile_painter.h"

namespace {

constexpr int kMarkFontSize = 11;
constexpr int kMarkFontWeight = 700;
constexpr int kMarkGap = 12;

// Used both to draw the mark and to measure it; with different fonts the clickable box would no
// longer match the drawn one.
QFont markFont()
{
    return AppTheme::current().font(kMarkFontSize, kMarkFontWeight);
}

// The row without the gap above and below it, which sizeHint adds to the tile height.
QRectF cardOf(const QRect& rowRect)
{
    return QRectF(rowRect).adjusted(0, TilePainter::kGap, 0, -TilePainter::kGap);
}

}  // namespace

IrsaliyeTileDelegate::IrsaliyeTileDelegate(QAbstractItemView* view, IrsaliyeAt irsaliyeAt,
                                           SelectionState* selection)
    : QStyledItemDelegate(view),
      m_view(view),
      m_irsaliyeAt(std::move(irsaliyeAt)),
      m_selection(selection)
{
    // Mouse events of an item view arrive at its viewport, so the filter sits there and not on the
    // view itself.
    view->viewport()->installEventFilter(this);
}

QString IrsaliyeTileDelegate::markLabel(bool faturalandi)
{
    return faturalandi ? QStringLiteral("Faturalandı") : QStringLiteral("Faturalanmadı");
}

// The box is the label plus 16 in width and 6 in height, set against the card's right padding and
// centred vertically. With a text height of 14 and the card's centre at y 42, it starts at 42 - 7
// - 3 = 32 and is 20 high, ending at 52.
QRectF IrsaliyeTileDelegate::markRect(const QRect& rowRect, bool faturalandi)
{
    // The same box TilePainter::badge draws.
    const QRectF card = cardOf(rowRect);
    const QFontMetrics metrics(markFont());
    const qreal width = metrics.horizontalAdvance(markLabel(faturalandi)) + 16;
    const qreal right = card.right() - TilePainter::kPadding;
    return {right - width, card.center().y() - metrics.height() / 2.0 - 3, width,
            metrics.height() + 6.0};
}

// The selection may be null; the delegate then behaves as if selection mode were off.
bool IrsaliyeTileDelegate::selecting() const
{
    return m_selection && m_selection->isActive();
}

QSize IrsaliyeTileDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), kTileHeight + 2 * TilePainter::kGap};
}

void IrsaliyeTileDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    const Irsaliye* found = m_irsaliyeAt(index);
    // Returns before painter->save(), so no saved state is left behind.
    if (!found) {
        return;
    }
    const Irsaliye& irsaliye = *found;
    const bool choosing = selecting();
    painter->save();
    const QRectF card = TilePainter::ground(painter, option);
    const QRectF lead = TilePainter::leadRect(card);
    TilePainter::lead(painter, lead, QStringLiteral("local_shipping"),
                      irsaliye.yon == IrsaliyeYon::alis ? kAlisRust : kSatisGreen, choosing,
                      choosing && m_selection->isSelected(irsaliye.id.value_or(0)));
    // The texts may run up to the card's padding, or, when the mark is drawn, only up to a gap
    // before it.
    qreal textRight = card.right() - TilePainter::kPadding;
    if (!choosing) {
        const QRectF mark =
            TilePainter::badge(painter, card, textRight, markLabel(irsaliye.faturalandi),
                               irsaliye.faturalandi ? kSatisGreen : kNotInvoicedGrey, markFont());
        textRight = mark.left() - kMarkGap;
    }
    TilePainter::texts(painter, card, lead.right() + 14, textRight, index.data().toString(),
                       index.siblingAtColumn(1).data().toString());
    painter->restore();
}

bool IrsaliyeTileDelegate::eventFilter(QObject* watched, QEvent* event)
{
    const bool release = event->type() == QEvent::MouseButtonRelease;
    // Only presses, double clicks and releases on the viewport pass, which is what makes the cast
    // to QMouseEvent below valid.
    if (watched != m_view->viewport() || selecting() ||
        (!release && event->type() != QEvent::MouseButtonPress &&
         event->type() != QEvent::MouseButtonDblClick)) {
        return false;
    }
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    const QModelIndex index = m_view->indexAt(at);
    const Irsaliye* irsaliye = index.isValid() ? m_irsaliyeAt(index) : nullptr;
    // The width depends on the label, so the waybill's present mark is needed to know where the
    // click counts.
    if (mouse->button() != Qt::LeftButton || !irsaliye ||
        !markRect(m_view->visualRect(index), irsaliye->faturalandi).contains(at)) {
        return false;
    }
    // The mark's click never reaches the view, so it opens no editor.
    if (release) {
        emit markClicked(index);
    }
    // Presses and double clicks on the mark are swallowed as well, though only the release is
    // reported; otherwise the view would act on the press.
    return true;
}
