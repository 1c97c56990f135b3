/*
 * Draws one service request as a list card of fixed height. The request behind the row, found
 * through the callback given at construction, supplies only the icon and its colour, while the
 * texts come from model columns 0, 1 and 2. The amount is drawn before the title and subtitle
 * because its width decides where they must end.
 */
#include "screens/ekipman/servis_gecmisi_delegate.h"

#include <QPainter>

#include "models/servis_talebi.h"
#include "screens/servis/servis_style.h"
#include "theme/app_theme.h"
#include "widgets/tile_painter.h"

ServisGecmisiDelegate::ServisGecmisiDelegate(RequestAt requestAt, QObject* parent)
    : QStyledItemDelegate(parent), m_requestAt(std::move(requestAt))
{}

QSize ServisGecmisiDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), kRowHeight};
}

void ServisGecmisiDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    const ServisTalebi* talep = m_requestAt(index);
    // A row without a request stays blank; returning before save() keeps the painter's state
    // balanced.
    if (!talep) {
        return;
    }
    painter->save();
    const QRectF card = TilePainter::ground(painter, option);
    const QRectF lead = TilePainter::leadRect(card);
    TilePainter::lead(painter, lead, ServisStyle::durumIcon(talep->durum),
                      ServisStyle::durumColor(talep->durum), false, false);
    qreal right = card.right() - TilePainter::kPadding;
    const QString amount = index.siblingAtColumn(2).data().toString();
    if (!amount.isEmpty()) {
        const QFont font = AppTheme::current().font(13, 600);
        painter->setFont(font);
        painter->setPen(option.palette.text().color());
        const qreal width = QFontMetricsF(font).horizontalAdvance(amount);
        painter->drawText(QRectF(right - width, card.top(), width, card.height()),
                          Qt::AlignRight | Qt::AlignVCenter, amount);
        // With right at 400 and an amount 80 wide, the texts end at 308; without an amount they
        // keep the full width.
        right -= width + 12;
    }
    TilePainter::texts(painter, card, lead.right() + 14, right, index.data().toString(),
                       index.siblingAtColumn(1).data().toString());
    painter->restore();
}
