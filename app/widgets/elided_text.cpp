/*
 * Measures the text with the same font it paints in, so the cut matches the box, whose width is
 * truncated to whole pixels.
 */
#include "widgets/elided_text.h"

#include <QFontMetrics>
#include <QPainter>

void drawElidedText(QPainter* painter, const QRectF& box, const QString& text, const QFont& font,
                    const QColor& color, Qt::Alignment alignment)
{
    painter->setFont(font);
    painter->setPen(color);
    painter->drawText(box, int(alignment),
                      QFontMetrics(font).elidedText(text, Qt::ElideRight, int(box.width())));
}
