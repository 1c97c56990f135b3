#pragma once

class QColor;
class QFont;
class QPainter;
class QRectF;
class QString;

// A short text (a count) centred on a pill with fully round ends that fills `pill`: the pill in
// `fill` without an outline, the text over it in `ink` and `font`.
void paintPillBadge(QPainter* painter, const QRectF& pill, const QString& text, const QColor& fill,
                    const QColor& ink, const QFont& font);
