/*
 * Shows the mark as a fixed-size transparent widget; the colour lives in the painter object, and
 * setColor schedules a repaint only when it differs.
 */
#include "theme/orvo_mark.h"

#include <QPainter>

#include <cmath>

OrvoMark::OrvoMark(double size, QColor color, QWidget* parent)
    : QWidget(parent), m_size(size), m_painter(color)
{
    setObjectName(QStringLiteral("orvoMark"));
    // Rounded up so that a fractional size still fits: 22.5 gives a side of 23.
    const int side = static_cast<int>(std::ceil(size));
    setFixedSize(side, side);
    setAttribute(Qt::WA_TranslucentBackground);
}

void OrvoMark::setColor(QColor color)
{
    const OrvoMarkPainter next(color);
    if (next.shouldRepaint(m_painter)) {
        m_painter = next;
        update();
    }
}

QSize OrvoMark::sizeHint() const
{
    const int side = static_cast<int>(std::ceil(m_size));
    return {side, side};
}

void OrvoMark::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_painter.paint(painter, QSizeF(m_size, m_size));
}
