/*
 * Paints a small card from the roles of GlobalResultModel: an icon on top, the title under it and
 * the subtitle last. One colour, read from the model, tints the fill, outline, icon and title,
 * while the subtitle keeps the theme's own.
 */
#include "screens/search/global_result_delegate.h"

#include <QPainter>
#include <QPainterPath>

#include "screens/search/global_result_model.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/elided_text.h"

void GlobalResultDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const
{
    const AppThemeData& theme = AppTheme::current();
    const QColor colour = index.data(GlobalResultModel::ColorRole).value<QColor>();
    const QRect card = option.rect.adjusted(4, 2, -4, -2);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    // The half pixel inset puts the one pixel outline on whole pixels, so it stays sharp and
    // inside the card.
    outline.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter->fillPath(outline, withAlpha(colour, 0.08));
    painter->setPen(withAlpha(colour, 0.35));
    painter->drawPath(outline);

    const QRect inner = card.adjusted(10, 8, -10, -8);
    painter->drawPixmap(
        QRect(inner.left(), inner.top(), 20, 20),
        MaterialIcons::pixmap(index.data(GlobalResultModel::IconRole).toString(), colour, 20));
    // From the inner top, the icon takes 0 to 20, the title 22 to 40 and the subtitle 40 to 56,
    // which ends 6 pixels above the card's bottom.
    const QRect titleRect(inner.left(), inner.top() + 22, inner.width(), 18);
    drawElidedText(painter, titleRect, index.data().toString(), theme.font(13, 700), colour);
    drawElidedText(painter, QRect(inner.left(), titleRect.bottom() + 1, inner.width(), 16),
                   index.data(GlobalResultModel::SubtitleRole).toString(), theme.font(11),
                   theme.scheme.onSurfaceVariant);
    painter->restore();
}

// The extra 8 is the 4 pixel margin that paint takes off each side, which leaves the card kWidth
// wide.
QSize GlobalResultDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const
{
    return {kWidth + 8, kHeight};
}
