/*
 * Paints the two kinds of ledger row, headings and entries, choosing by the model's IsHeaderRole.
 * A heading has its text on the left and an amount on the right. An entry has a badge, two lines
 * of text, and its amount above the running balance. Texts, colour and balance come from the
 * model's roles, and the delegate keeps no state between rows.
 */
#include "screens/cash/ledger_delegate.h"

#include <QPainter>

#include "screens/cash/ledger_model.h"
#include "theme/app_theme.h"
#include "utils/turkish_format.h"
#include "widgets/cash_colors.h"
#include "widgets/elided_text.h"
#include "widgets/tile_painter.h"

namespace {

constexpr int kHeaderHeight = 32;
constexpr int kEntryHeight = 56;
constexpr int kBadge = 32;

}  // namespace

// Headings are lower than entries, and the choice uses the same role as paint(), so size and
// drawing agree on the kind of row.
QSize LedgerDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool header = index.data(LedgerModel::IsHeaderRole).toBool();
    // The width follows the view; only the height is the row's own.
    Q_UNUSED(option);
    return {1, header ? kHeaderHeight : kEntryHeight};
}

void LedgerDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect rect = option.rect.adjusted(12, 0, -12, 0);
    // The model decides the colour. It is used for a heading's amount and for an entry's badge,
    // arrow and amount.
    const QColor color = index.data(Qt::ForegroundRole).value<QColor>();
    QFont font = option.font;
    if (index.data(LedgerModel::IsHeaderRole).toBool()) {
        font.setBold(true);
        painter->setFont(font);
        painter->setPen(option.palette.color(QPalette::PlaceholderText));
        painter->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
        painter->setPen(color);
        painter->drawText(rect, Qt::AlignRight | Qt::AlignVCenter,
                          index.data(LedgerModel::AmountTextRole).toString());
        // This early return needs its own restore(), or the save() above would stay unmatched and
        // the pen and font would leak into the next row.
        painter->restore();
        return;
    }
    // Centred on the row's height: in a 56 pixel row starting at 0 the centre is 27, so the 32
    // pixel badge starts at 11.
    const QRect badge(rect.left(), rect.center().y() - kBadge / 2, kBadge, kBadge);
    TilePainter::dot(painter, badge, withAlpha(color, 0.15));
    painter->setPen(color);
    const bool transfer = index.data(LedgerModel::IsTransferRole).toBool();
    const bool income = index.data(LedgerModel::IsIncomeRole).toBool();
    painter->drawText(
        badge, Qt::AlignCenter,
        transfer ? QStringLiteral("⇄") : (income ? QStringLiteral("↓") : QStringLiteral("↑")));

    const QRect body(badge.right() + 12, rect.top() + 8, rect.width() - kBadge - 12,
                     rect.height() - 16);
    const QString amount = index.data(LedgerModel::AmountTextRole).toString();
    const QString balance =
        QStringLiteral("Bakiye: ") +
        TurkishFormat::formatMoney(index.data(LedgerModel::BalanceRole).toDouble());
    // The left column gives way to the wider of the two right-hand texts plus a gap of 8. Widths
    // of 70 and 110 reserve 118 pixels for both lines.
    const int trailing = std::max(option.fontMetrics.horizontalAdvance(amount),
                                  option.fontMetrics.horizontalAdvance(balance)) +
                         8;
    const QRect left = body.adjusted(0, 0, -trailing, 0);
    drawElidedText(painter, left, index.data().toString(), font,
                   option.palette.color(QPalette::Text), Qt::AlignLeft | Qt::AlignTop);
    painter->setPen(option.palette.color(QPalette::PlaceholderText));
    painter->drawText(left, Qt::AlignLeft | Qt::AlignBottom,
                      index.data(LedgerModel::SubtitleRole).toString());
    // Only the amount is bold. The weight is reset before the balance is drawn, since both use the
    // same font copy.
    font.setBold(true);
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(body, Qt::AlignRight | Qt::AlignTop, amount);
    font.setBold(false);
    painter->setFont(font);
    painter->setPen(option.palette.color(QPalette::PlaceholderText));
    painter->drawText(body, Qt::AlignRight | Qt::AlignBottom, balance);
    painter->restore();
}
