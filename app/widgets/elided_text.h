#pragma once

#include <Qt>

class QColor;
class QFont;
class QPainter;
class QRectF;
class QString;

// One line of a painted card: `text` in `font` and `color` inside `box`, cut with an ellipsis
// where it is wider than the box. The painter keeps the font and the pen.
void drawElidedText(QPainter* painter, const QRectF& box, const QString& text, const QFont& font,
                    const QColor& color,
                    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
