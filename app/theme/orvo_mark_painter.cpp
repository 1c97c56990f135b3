/*
 * Scales a fixed ten-point outline to the given width and fills it, restoring the caller's painter
 * state afterwards.
 */
#include "theme/orvo_mark_painter.h"

#include <QPainter>
#include <QPolygonF>

void OrvoMarkPainter::paint(QPainter& painter, const QSizeF& size) const
{
    static const QPointF points[] = {
        {2, 3},   {22, 3},  {22, 7.5}, {14.5, 7.5}, {13, 9},
        {13, 21}, {11, 21}, {11, 9},   {9.5, 7.5},  {2, 7.5},
    };
    // A width of 48 gives a unit of 2, so (22, 7.5) lands on (44, 15).
    const double unit = size.width() / 24.0;
    QPolygonF polygon;
    for (const QPointF& point : points) {
        polygon << point * unit;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawPolygon(polygon);
    painter.restore();
}
