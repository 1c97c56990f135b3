/*
 * Draws a request as a card with a kind icon at the left, a state pill at the right and title and
 * subtitle between them. The request, fetched through m_requestAt, gives icon, state and height;
 * the texts come from columns 0 and 1 of the model.
 */
#include "screens/onay/onay_talebi_card_delegate.h"

#include <QPainter>

#include "models/onay_talebi.h"
#include "screens/onay/onay_talebi_texts.h"
#include "theme/app_theme.h"
#include "widgets/elided_lines.h"
#include "widgets/elided_text.h"
#include "widgets/tile_painter.h"

OnayTalebiCardDelegate::OnayTalebiCardDelegate(RequestAt requestAt, QObject* parent)
    : QStyledItemDelegate(parent), m_requestAt(std::move(requestAt))
{}

QSize OnayTalebiCardDelegate::sizeHint(const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const
{
    const OnayTalebi* talep = m_requestAt(index);
    const bool tall = talep && !talep->aciklama.isEmpty();
    // The gap is counted twice because paint() insets the card by kGap, above and below.
    return {option.rect.width(), (tall ? kTallCardHeight : kCardHeight) + 2 * kGap};
}

void OnayTalebiCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    const OnayTalebi* talep = m_requestAt(index);
    // A row without a request stays blank, though sizeHint() still gives it the normal height.
    if (!talep) {
        return;
    }
    const auto& theme = AppTheme::current();
    const auto& scheme = theme.scheme;
    const QColor color = OnayTalebiTexts::stateColor(talep->durum);
    painter->save();
    const QRectF card = TilePainter::ground(painter, option, kGap);
    const QRectF badge = TilePainter::leadRect(card);
    TilePainter::lead(painter, badge, OnayTalebiTexts::kindIcon(talep->tur), color, false, false);
    // The state pill at the end.
    const QRectF pill =
        TilePainter::badge(painter, card, card.right() - TilePainter::kPadding,
                           onayDurumuLabel(talep->durum), color, theme.font(11, 700), 0.12, true);

    const qreal textLeft = badge.right() + 14;
    // The text gets the room left between icon and pill, so the pill has to be placed first.
    const qreal textWidth = pill.left() - 12 - textLeft;
    const QFont titleFont = theme.font(15, 600);
    const QFontMetrics titleMetrics(titleFont);
    const QFont subtitleFont = theme.font(13);
    const QFontMetrics subtitleMetrics(subtitleFont);
    const int subtitleLines = talep->aciklama.isEmpty() ? 1 : 2;
    // Title, 4 px and subtitle lines are centred as one block. With heights of 20 and 16 and two
    // lines that is 20 + 4 + 32 = 56, so the text starts 28 above the centre.
    const qreal block = titleMetrics.height() + 4 + subtitleLines * subtitleMetrics.height();
    qreal top = card.center().y() - block / 2;
    drawElidedText(painter, QRectF(textLeft, top, textWidth, titleMetrics.height()),
                   index.siblingAtColumn(0).data().toString(), titleFont, scheme.onSurface);
    top += titleMetrics.height() + 4;
    painter->setFont(subtitleFont);
    painter->setPen(scheme.onSurfaceVariant);
    for (const QString& line : elidedLines(index.siblingAtColumn(1).data().toString(), subtitleFont,
                                           int(textWidth), subtitleLines)) {
        painter->drawText(QRectF(textLeft, top, textWidth, subtitleMetrics.height()),
                          Qt::AlignLeft | Qt::AlignVCenter, line);
        top += subtitleMetrics.height();
    }
    // Undoes the font and pen set above, so they don't carry over to the next item.
    painter->restore();
}
