/*
 * Paints an account card on the ground drawn by the base class: the badge first, then the balance
 * dot, then the texts. The dot comes before the texts because it decides how far right they may
 * run.
 */
#include "screens/cari/cari_list_delegate.h"

#include <QPainter>

#include "screens/cari/cari_list_model.h"
#include "widgets/cari_badge.h"
#include "widgets/tile_painter.h"

namespace {

constexpr int kDot = 10;

}  // namespace

CariListDelegate::CariListDelegate(SelectedId selected, QObject* parent)
    : PersonCardDelegate(std::move(selected), CariListModel::IdRole, Highlight::outlined, parent)
{}

void CariListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    // Paired with restore() at the end, so pen, brush and font changes do not leak into the next
    // row.
    painter->save();
    const Card card = paintGround(painter, option, index);
    const QString name = index.data(Qt::DisplayRole).toString();
    CariBadge::paint(painter, card.badge, index.data(CariListModel::ColorRole).value<QColor>(),
                     name);

    qreal textRight = card.rect.right() - kPadding;
    const QColor dot = index.data(CariListModel::DotRole).value<QColor>();
    // A closed balance has an invalid colour: no dot is drawn and the texts keep the full width.
    if (dot.isValid()) {
        const QRectF mark(card.rect.right() - kPadding - kDot, card.rect.center().y() - kDot / 2.0,
                          kDot, kDot);
        TilePainter::dot(painter, mark, dot);
        // With a dot the texts end 22 pixels further left, 10 for the dot and 12 for the gap.
        textRight = mark.left() - 12;
    }
    paintTexts(painter, card, textRight, name, index.data(CariListModel::SubtitleRole).toString());
    painter->restore();
}
