/*
 * Paints the two kinds of row in the help list, told apart by the model's IsHeadingRole: a line of
 * bold text for a heading, a rounded card for a topic. The same role sets the row height in
 * sizeHint(), so the insets in paint() and the heights there belong together.
 */
#include "screens/help/help_center_delegate.h"

#include <QPainter>

#include "screens/help/help_center_model.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/elided_text.h"

void HelpCenterDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    const AppThemeData& theme = AppTheme::current();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (index.data(HelpCenterModel::IsHeadingRole).toBool()) {
        painter->setFont(theme.font(13, 700));
        painter->setPen(theme.scheme.primary);
        // Taking 12 pixels off the top and 2 off the bottom moves the text 5 below the row's
        // middle, nearer to the topics it heads.
        painter->drawText(option.rect.adjusted(4, 12, -4, -2), Qt::AlignLeft | Qt::AlignVCenter,
                          index.data().toString());
        // The heading leaves early and so needs its own restore() to match the save() above.
        painter->restore();
        return;
    }
    // A row of 52 pixels holds a card of 46, which leaves 6 between neighbouring cards.
    const QRect card = option.rect.adjusted(0, 3, 0, -3);
    painter->setPen(theme.edge);
    painter->setBrush(option.state.testFlag(QStyle::State_MouseOver) ? theme.fieldFill
                                                                     : theme.cardBackground);
    painter->drawRoundedRect(card, 10, 10);
    painter->drawPixmap(
        QRect(card.left() + 12, card.center().y() - 10, 20, 20),
        MaterialIcons::pixmap(QStringLiteral("chat_bubble_outline"), theme.scheme.primary, 20));
    painter->drawPixmap(
        QRect(card.right() - 30, card.center().y() - 10, 20, 20),
        MaterialIcons::pixmap(QStringLiteral("chevron_right"), theme.scheme.onSurfaceVariant, 20));
    // The bubble ends 32 pixels from the card's left, so the text starts at 44; on the right it
    // stops about 10 before the chevron.
    drawElidedText(painter, card.adjusted(44, 0, -40, 0), index.data().toString(),
                   theme.bodyMedium(), theme.scheme.onSurface);
    painter->restore();
}

QSize HelpCenterDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    return {option.rect.width(), index.data(HelpCenterModel::IsHeadingRole).toBool() ? 36 : 52};
}
