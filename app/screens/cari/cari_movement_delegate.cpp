/*
 * Draws one movement of an account as a list row and tells the view how tall that row is. All
 * content comes ready made through the roles of CariMovementModel, so nothing is computed from the
 * movement here. The height and the drawing depend on each other: the third line that sizeHint
 * grants to a row with a due date is the room into which paint wraps the subtitle.
 */
#include "screens/cari/cari_movement_delegate.h"

#include <QPainter>

#include <algorithm>

#include "screens/cari/cari_colors.h"
#include "screens/cari/cari_movement_model.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/elided_text.h"
#include "widgets/tile_painter.h"

namespace {

constexpr int kBadge = 36;
constexpr int kPadding = 10;

}  // namespace

QSize CariMovementDelegate::sizeHint(const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    // The taller of badge and text decides. With a line height of 16, two lines make 32, so the
    // badge's 36 wins and the row is 56 tall; three lines make 48 and the row is 68. The width of
    // 1 is only a token, since paint lays out from option.rect.
    const int line = option.fontMetrics.height();
    const int lines = index.data(CariMovementModel::HasDueRole).toBool() ? 3 : 2;
    return {1, std::max(kBadge, lines * line) + 2 * kPadding};
}

void CariMovementDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (option.state & QStyle::State_Selected) {
        const QColor selected = withAlpha(option.palette.color(QPalette::Highlight), 0.12);
        painter->fillRect(option.rect, selected);
    }
    const QRect rect = option.rect.adjusted(12, kPadding, -12, -kPadding);
    const bool debt = index.data(CariMovementModel::IsDebtRole).toBool();
    const QColor tone = debt ? CariColors::kDebt : CariColors::kPayment;
    // Kept apart from the tone: the model gives an overdue movement a colour of its own, while the
    // badge keeps the colour of debt or payment.
    const QColor amountColor = index.data(Qt::ForegroundRole).value<QColor>();

    const QRect badge(rect.left(), rect.center().y() - kBadge / 2, kBadge, kBadge);
    TilePainter::dot(painter, badge, withAlpha(tone, 0.15));
    const QPixmap arrow = MaterialIcons::pixmap(
        debt ? QStringLiteral("arrow_upward") : QStringLiteral("arrow_downward"), tone, 20);
    painter->drawPixmap(badge.center() - QPoint(10, 10), arrow);

    const QString amount = index.data(CariMovementModel::AmountTextRole).toString();
    const QString balance = index.data(CariMovementModel::BalanceTextRole).toString();
    QFont font = option.font;
    QFont bold = font;
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    // The right column fits the wider of the bold amount and the plain balance, and the 12 keeps
    // the left text off it. With widths of 80 and 110 it takes 122 pixels, and the title is elided
    // in what remains.
    const int trailing = std::max(boldMetrics.horizontalAdvance(amount),
                                  option.fontMetrics.horizontalAdvance(balance)) +
                         12;
    const QRect body(badge.right() + 12, rect.top(), rect.width() - kBadge - 12, rect.height());
    const QRect left = body.adjusted(0, 0, -trailing, 0);
    const int line = option.fontMetrics.height();

    drawElidedText(painter, QRect(left.left(), left.top(), left.width(), line),
                   index.data().toString(), bold, option.palette.color(QPalette::Text));
    painter->setFont(font);
    painter->setPen(option.palette.color(QPalette::PlaceholderText));
    // Starts one line below the title and may use the rest of the row's height.
    painter->drawText(left.adjusted(0, line, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                      index.data(CariMovementModel::SubtitleRole).toString());

    painter->setFont(bold);
    painter->setPen(amountColor);
    painter->drawText(QRect(body.right() - trailing, body.top(), trailing, line),
                      Qt::AlignRight | Qt::AlignVCenter, amount);
    painter->setFont(font);
    painter->setPen(option.palette.color(QPalette::PlaceholderText));
    painter->drawText(QRect(body.right() - trailing, body.top() + line, trailing, line),
                      Qt::AlignRight | Qt::AlignVCenter, balance);
    painter->restore();
}
