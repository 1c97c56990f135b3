/*
 * Draws one segment of an import plan as a card and gives the row its height. Everything shown is
 * read from SegmentListModel's roles. The text runs down a column between the avatar and the
 * "Değiştir" label, with y moving by one kLine after each row. sizeHint and paint share the same
 * constants and the same duplicate role, so a change to the rows drawn must be made in both.
 */
#include "screens/documents/segment_card_delegate.h"

#include <QPainter>

#include "screens/documents/segment_list_model.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "theme/material_shades.h"
#include "widgets/elided_text.h"
#include "widgets/tile_painter.h"

namespace {
constexpr int kGap = 8;
constexpr int kPad = 12;
constexpr int kAvatar = 40;
constexpr int kLine = 22;
}  // namespace

QSize SegmentCardDelegate::sizeHint(const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    // The fourth line is the duplicate warning: the row is 24 + 3 * 22 + 8 = 98 high without it
    // and 120 with it.
    const int lines = index.data(SegmentListModel::DuplicateRole).toBool() ? 4 : 3;
    return {option.rect.width(), 2 * kPad + lines * kLine + kGap};
}

void SegmentCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const
{
    const AppThemeData& theme = AppTheme::current();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // The gap is part of the row's own height and stays unpainted below the card.
    const QRect card = option.rect.adjusted(0, 0, 0, -kGap);
    painter->setPen(theme.edge);
    painter->setBrush(theme.cardBackground);
    painter->drawRoundedRect(card, 10, 10);

    // An invalid colour is the model's sign for no known person; it selects both the grey ground
    // and the question mark.
    const QColor personColor = index.data(SegmentListModel::AvatarColorRole).value<QColor>();
    const QRect avatar(card.left() + kPad, card.top() + kPad, kAvatar, kAvatar);
    TilePainter::dot(painter, avatar, personColor.isValid() ? personColor : Shade::grey500);
    // The inset of 8 on each side leaves 24, the same size the icon is rendered at, so it is not
    // scaled.
    painter->drawPixmap(
        avatar.adjusted(8, 8, -8, -8),
        MaterialIcons::pixmap(
            personColor.isValid() ? QStringLiteral("person") : QStringLiteral("help_outline"),
            Qt::white, kAvatar - 16));

    const QString change = QStringLiteral("Değiştir");
    const int changeWidth = option.fontMetrics.horizontalAdvance(change) + 2 * kPad;
    const int left = avatar.right() + kPad;
    // The label's width is taken off first, so long names and page texts are cut before they reach
    // "Değiştir".
    const int width = card.right() - kPad - changeWidth - left;
    int y = card.top() + kPad;

    QFont bold = option.font;
    bold.setBold(true);
    drawElidedText(painter, QRect(left, y, width, kLine), index.data().toString(), bold,
                   theme.scheme.onSurface);
    y += kLine;
    drawElidedText(painter, QRect(left, y, width, kLine),
                   index.data(SegmentListModel::PagesRole).toString(), option.font,
                   theme.scheme.onSurfaceVariant);
    y += kLine;

    const QString chip = index.data(SegmentListModel::ChipTextRole).toString();
    const QColor chipColor = index.data(SegmentListModel::ChipColorRole).value<QColor>();
    // The pill hugs its text with 8 on each side but never grows past the text column.
    const QRect pill(left, y + 1, std::min(width, option.fontMetrics.horizontalAdvance(chip) + 16),
                     kLine - 2);
    QColor fill = chipColor;
    // 40 of 255 is about 16 percent, so the fill is a pale form of the outline's colour.
    fill.setAlpha(40);
    painter->setPen(chipColor);
    painter->setBrush(fill);
    painter->drawRoundedRect(pill, pill.height() / 2.0, pill.height() / 2.0);
    painter->setPen(theme.scheme.onSurface);
    painter->drawText(pill, Qt::AlignCenter, chip);
    y += kLine;

    if (index.data(SegmentListModel::DuplicateRole).toBool()) {
        painter->drawPixmap(
            left, y + 3,
            MaterialIcons::pixmap(QStringLiteral("content_copy"), Shade::deepOrange700, 16));
        painter->setPen(Shade::deepOrange700);
        painter->drawText(QRect(left + 22, y, width - 22, kLine), Qt::AlignVCenter | Qt::AlignLeft,
                          QStringLiteral("Bu belge zaten arşivde var olabilir"));
    }

    painter->setPen(theme.scheme.primary);
    // The label is centred over the card's whole height, whichever number of lines the card has.
    painter->drawText(QRect(card.right() - changeWidth, card.top(), changeWidth, card.height()),
                      Qt::AlignCenter, change);
    painter->restore();
}
