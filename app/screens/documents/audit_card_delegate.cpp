/*
 * Paints one person's compliance card straight from model roles and keeps no state between calls.
 * sizeHint() and paint() share the same height budget: what one reserves, the other uses up from
 * top to bottom. A change to any vertical step in paint() therefore needs the same change in
 * sizeHint(), or the lines spill out of the card. Horizontally the right-hand text is measured
 * first, and the name beside it is elided into what remains.
 */
#include "screens/documents/audit_card_delegate.h"

#include <QPainter>

#include <algorithm>

#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "theme/material_shades.h"
#include "widgets/audit_row_model.h"
#include "widgets/elided_text.h"
#include "widgets/tile_painter.h"

namespace {

constexpr int kAuditPadding = 14;
constexpr int kAuditAvatar = 32;  // radius 16

}  // namespace

AuditCardDelegate::AuditCardDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

QSize AuditCardDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const
{
    // One line per tracked type. With three types the height is 8 + 28 + 48 + 9 + 78 = 171; the 9
    // is the 4 above the divider plus the 5 below it in paint().
    const int lines = int(index.data(AuditRowModel::TypeNamesRole).toStringList().size());
    return {std::max(200, option.rect.width()),
            kGap + 2 * kAuditPadding + kHeader + 9 + lines * kLine};
}

void AuditCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const
{
    const AppThemeData& theme = AppTheme::current();
    // Half the gap goes above and half below, so two neighbouring cards stand kGap apart while the
    // item rectangles themselves touch.
    const QRect card = option.rect.adjusted(0, kGap / 2, 0, -kGap / 2);
    painter->save();
    TilePainter::cardGround(painter, card);

    const QRect inner = card.adjusted(kAuditPadding, kAuditPadding, -kAuditPadding, -kAuditPadding);
    const bool allGood = index.data(AuditRowModel::AllGoodRole).toBool();

    // Header: avatar, name, badge.
    const QRect avatar(inner.left(), inner.top() + (kHeader - kAuditAvatar) / 2, kAuditAvatar,
                       kAuditAvatar);
    TilePainter::dot(painter, avatar, index.data(AuditRowModel::ColorRole).value<QColor>());
    // The 6 pixel inset on each side leaves 20 of the avatar's 32 pixels, the size the tick is
    // requested at.
    if (allGood) {
        painter->drawPixmap(avatar.adjusted(6, 6, -6, -6),
                            MaterialIcons::pixmap(QStringLiteral("check"), Qt::white, 20));
    } else {
        painter->setPen(Qt::white);
        painter->setFont(theme.font(14, 700));
        painter->drawText(avatar, Qt::AlignCenter,
                          QString::number(index.data(AuditRowModel::MissingCountRole).toInt()));
    }
    const QString badge = index.data(AuditRowModel::BadgeRole).toString();
    const QFont badgeFont = theme.font(12, 700);
    const int badgeWidth = QFontMetrics(badgeFont).horizontalAdvance(badge) + 4;
    const QRect badgeRect(inner.right() - badgeWidth, inner.top(), badgeWidth, kHeader);
    painter->setFont(badgeFont);
    painter->setPen(allGood ? Shade::green800 : Shade::red700);
    painter->drawText(badgeRect, Qt::AlignRight | Qt::AlignVCenter, badge);

    const QFont nameFont = theme.font(15, 700);
    const int nameLeft = avatar.right() + 12;
    // The name gets what lies between avatar and badge, less 8 pixels. On a very narrow card that
    // would turn negative, so it is held at zero.
    const QRect nameRect(nameLeft, inner.top(), std::max(0, badgeRect.left() - 8 - nameLeft),
                         kHeader);
    drawElidedText(painter, nameRect, index.data(Qt::DisplayRole).toString(), nameFont,
                   theme.scheme.onSurface);

    // Divider, then the types.
    int y = inner.top() + kHeader + 4;
    painter->setPen(theme.scheme.outlineVariant);
    painter->drawLine(inner.left(), y, inner.right(), y);
    y += 5;
    const QStringList names = index.data(AuditRowModel::TypeNamesRole).toStringList();
    const QStringList texts = index.data(AuditRowModel::StatusTextsRole).toStringList();
    const QVariantList statuses = index.data(AuditRowModel::StatusesRole).toList();
    const QFont lineFont = theme.font(13);
    const QFont statusFont = theme.font(13, 600);
    const QFontMetrics statusMetrics(statusFont);
    // The three lists are parallel, with entry i of each belonging to the same type. value(i)
    // gives an empty default where a list is shorter, while at(i) for the names is bounded by the
    // loop.
    for (qsizetype i = 0; i < names.size(); ++i) {
        const auto status = static_cast<DocStatus>(statuses.value(i).toInt());
        const QColor colour = AuditRowModel::statusColor(status);
        const QRect line(inner.left(), y, inner.width(), kLine);
        painter->drawPixmap(line.left(), line.top() + (kLine - 18) / 2,
                            MaterialIcons::pixmap(AuditRowModel::statusIcon(status), colour, 18));
        const QString text = texts.value(i);
        // The status takes its own width but at most half the line, so a long text cannot push the
        // type name out. On a line of 300 pixels it is elided beyond 150.
        const int textWidth = std::min(statusMetrics.horizontalAdvance(text) + 2, line.width() / 2);
        const QRect textRect(line.right() - textWidth, line.top(), textWidth, kLine);
        drawElidedText(painter, textRect, text, statusFont, colour,
                       Qt::AlignRight | Qt::AlignVCenter);
        // The 26 is the 18 pixel icon plus a gap of 8, and another 8 separates the name from the
        // status.
        const QRect nameArea(line.left() + 26, line.top(),
                             std::max(0, textRect.left() - 8 - line.left() - 26), kLine);
        drawElidedText(painter, nameArea, names.at(i), lineFont, theme.scheme.onSurface);
        y += kLine;
    }
    // Undoes the pen and font changes since save(), because the view hands the same painter on to
    // the next item.
    painter->restore();
}
