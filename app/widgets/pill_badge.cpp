/*
 * Draws the pill first and the text over it, leaving the painter's pen, brush and font changed for
 * the caller to restore.
 */
#include "widgets/pill_badge.h"

#include <QPainter>

void paintPillBadge(QPainter* painter, const QRectF& pill, const QString& text, const QColor& fill,
                    const QColor& ink, const QFont& font)
{
    painter->setPen(Qt::NoPen);
    painter->setBrush(fill);
    painter->drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    painter->setFont(font);
    painter->setPen(ink);
    painter->drawText(pill, Qt::AlignCenter, text);
}
