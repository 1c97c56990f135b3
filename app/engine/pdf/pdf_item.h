#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QString>

// One drawing instruction of a laid-out block, in the block's own coordinates.
struct PdfItem {
    enum class Kind { Text, Fill, Stroke, Line, Image };

    Kind kind = Kind::Fill;
    // Text: the line box; Fill, Stroke, Image: the shape; Line: its bounds.
    QRectF rect;
    QColor color;
    double radius = 0;
    double penWidth = 0;
    QLineF line;
    // Text drawn from the baseline's left end.
    QString text;
    QFont font;
    QPointF baseline;
    QImage image;
    QRectF source;
};
