/*
 * Paints a hint over whatever lies beneath: a faint tint, then a centred card as wide as its text
 * needs, with an icon and the label. Colours, font and sizes are read again in each paint.
 */
#include "screens/shell/drop_overlay.h"

#include <QPainter>
#include <QPainterPath>

#include "theme/app_theme.h"
#include "theme/material_icons.h"

DropOverlay::DropOverlay(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("dropOverlay"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DropOverlay::paintEvent(QPaintEvent*)
{
    const AppThemeData& theme = AppTheme::current();
    const QColor primary = theme.scheme.primary;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), withAlpha(primary, 0.08));

    const QString text = QStringLiteral("PDF'i buraya bırak");
    const QFont font = theme.font(15, 600);
    const int textWidth = QFontMetrics(font).horizontalAdvance(text);
    // The 96 extra pixels frame the text: it starts 67 pixels inside the card, after the margin
    // and icon, which leaves 29 behind it. A text 200 wide gives a card 296 wide.
    const QRectF card(width() / 2.0 - (textWidth + 96) / 2.0, height() / 2.0 - 36, textWidth + 96,
                      72);
    QPainterPath shape;
    // Drawn one pixel inside the card, so the outer half of the 2 pixel border stays within it.
    shape.addRoundedRect(card.adjusted(1, 1, -1, -1), 16, 16);
    painter.fillPath(shape, theme.scheme.surface);
    painter.setPen(QPen(primary, 2));
    painter.drawPath(shape);
    const QRect icon(int(card.left()) + 28, int(card.center().y()) - 14, 28, 28);
    painter.drawPixmap(icon, MaterialIcons::pixmap(QStringLiteral("download"), primary, 28));
    painter.setFont(font);
    painter.setPen(theme.scheme.onSurface);
    painter.drawText(QRectF(icon.right() + 12, card.top(), textWidth + 4, card.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, text);
}
