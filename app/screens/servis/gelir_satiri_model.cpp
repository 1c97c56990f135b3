/*
 * Supplies and draws the rows of a list in which each row has a name, a small line and an amount.
 * The model exposes the three texts under separate roles, and the delegate reads them back through
 * the index and paints them as a card.
 */
#include "screens/servis/gelir_satiri_model.h"

#include <QPainter>

#include "theme/app_theme.h"
#include "widgets/tile_painter.h"

GelirSatiriModel::GelirSatiriModel(QObject* parent)
    : RowListModel({{Qt::DisplayRole, [](const Row& row) { return row.name; }},
                    {SubtitleRole, [](const Row& row) { return row.subtitle; }},
                    {AmountRole, [](const Row& row) { return row.amount; }}},
                   parent)
{}

GelirSatiriDelegate::GelirSatiriDelegate(QString icon, QObject* parent)
    : QStyledItemDelegate(parent), m_icon(std::move(icon))
{}

QSize GelirSatiriDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The row takes the width the view offers; only the height is fixed.
    return {option.rect.width(), kRowHeight};
}

void GelirSatiriDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    painter->save();
    const QRectF card = TilePainter::ground(painter, option);
    const QRectF lead = TilePainter::leadRect(card);
    TilePainter::lead(painter, lead, m_icon, AppTheme::current().scheme.primary, false, false);
    // The amount is drawn first because its returned edge limits the other texts: they run from 14
    // pixels after the icon to 12 before the amount, so a long name cannot run into it.
    const qreal amount = TilePainter::figure(painter, card, card.right() - TilePainter::kPadding,
                                             index.data(GelirSatiriModel::AmountRole).toString(),
                                             option.palette.text().color());
    TilePainter::texts(painter, card, lead.right() + 14, amount - 12, index.data().toString(),
                       index.data(GelirSatiriModel::SubtitleRole).toString());
    painter->restore();
}
