/*
 * Paints an item of the projection as a card in a row of fixed height. sizeHint() reports the
 * height with the gap included and paint() takes the gap off again, so the cards stay apart
 * without any spacing set on the list. The card is laid out from both ends: the badge at the left,
 * the measured amount at the right, and the label and date share the width left between them.
 */
#include "screens/nakit/cash_flow_event_delegate.h"

#include <QPainter>

#include <algorithm>

#include "screens/nakit/cash_flow_event_model.h"
#include "theme/app_theme.h"
#include "widgets/cash_colors.h"
#include "widgets/elided_text.h"
#include "widgets/tile_painter.h"

namespace {

constexpr int kEventPadding = 14;
constexpr int kEventBadgeSize = 38;
constexpr int kEventArrowSize = 20;
constexpr int kEventGap = 12;
// 70 - 64 = 6 pixels, derived from the two public heights so that the gap painted here follows any
// change to them.
constexpr int kEventSpacing =
    CashFlowEventDelegate::kRowHeight - CashFlowEventDelegate::kTileHeight;
constexpr double kEventBadgeTint = 0.14;

}  // namespace

CashFlowEventDelegate::CashFlowEventDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QSize CashFlowEventDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    return {option.rect.width(), kRowHeight};
}

void CashFlowEventDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    const AppThemeData& theme = AppTheme::current();
    const bool incoming = index.data(CashFlowEventModel::IncomingRole).toBool();
    const QColor tone = incoming ? CashColors::income() : CashColors::expense();
    const QRect card = option.rect.adjusted(0, 0, 0, -kEventSpacing);
    painter->save();
    TilePainter::cardGround(painter, card);

    // Centred on the card's height: in a card from y 0 to 63 the centre is 31, so the badge starts
    // at 31 - 19 = 12.
    const QRect badge(card.left() + kEventPadding, card.center().y() - kEventBadgeSize / 2,
                      kEventBadgeSize, kEventBadgeSize);
    TilePainter::tintedLead(
        painter, badge,
        incoming ? QStringLiteral("arrow_downward") : QStringLiteral("arrow_upward"), tone,
        kEventArrowSize, kEventBadgeTint);

    const QFont amountFont = theme.font(15, 700);
    const QString amount = index.data(CashFlowEventModel::AmountTextRole).toString();
    // Measured before the texts are placed, because the amount is drawn in full and the label and
    // date are elided to fit beside it.
    const int amountWidth = QFontMetrics(amountFont).horizontalAdvance(amount);
    const QRect amountRect(card.right() - kEventPadding - amountWidth, card.top(), amountWidth,
                           card.height());
    painter->setFont(amountFont);
    painter->setPen(tone);
    painter->drawText(amountRect, Qt::AlignRight | Qt::AlignVCenter, amount);

    const int textLeft = badge.right() + kEventGap;
    // With a card 400 wide at x 0 and an amount of 90, the amount starts at 399 - 14 - 90 = 295
    // and the text at 63, which leaves 295 - 12 - 63 = 220. In a very narrow list the difference
    // turns negative, hence the floor of 0.
    const int textWidth = std::max(0, amountRect.left() - kEventGap - textLeft);
    const QFont titleFont = theme.font(14, 600);
    const QFont dateFont = theme.font(12);
    const QFontMetrics titleMetrics(titleFont);
    const QFontMetrics dateMetrics(dateFont);
    const int blockTop = card.center().y() - (titleMetrics.height() + dateMetrics.height() + 2) / 2;
    drawElidedText(painter, QRect(textLeft, blockTop, textWidth, titleMetrics.height()),
                   index.data().toString(), titleFont, theme.scheme.onSurface);
    drawElidedText(
        painter,
        QRect(textLeft, blockTop + titleMetrics.height() + 2, textWidth, dateMetrics.height()),
        index.data(CashFlowEventModel::DateTextRole).toString(), dateFont,
        theme.scheme.onSurfaceVariant);
    painter->restore();
}
