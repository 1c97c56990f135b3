/*
 * Fills a rectangle, then paints a strip one unit thick over one of its edges, cut from a copy of
 * that rectangle.
 */
#include "widgets/edged_ground.h"

#include <QPainter>

void paintEdgedGround(QPainter& painter, const QRect& rect, const QColor& ground, Qt::Edge edge,
                      const QColor& line)
{
    painter.fillRect(rect, ground);
    QRect hairline = rect;
    switch (edge) {
    case Qt::TopEdge:
        hairline.setHeight(1);
        break;
    case Qt::BottomEdge:
        // bottom() is top + height - 1: with top 0 and height 40 the strip starts at 39 and is 1
        // high.
        hairline.setTop(rect.bottom());
        break;
    case Qt::LeftEdge:
        hairline.setWidth(1);
        break;
    case Qt::RightEdge:
        hairline.setLeft(rect.right());
        break;
    }
    painter.fillRect(hairline, line);
}
