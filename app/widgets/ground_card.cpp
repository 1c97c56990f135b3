/*
 * Draws a rounded ground beneath a frame's own painting, in the radius and colour last given to
 * setGround(); until that call the radius is negative and only the frame is drawn.
 */
#include "widgets/ground_card.h"

#include <QLabel>
#include <QPainter>

GroundCard::GroundCard(QWidget* parent) : QFrame(parent) {}

void GroundCard::setGround(qreal radius, const QColor& color)
{
    m_radius = radius;
    m_color = color;
    update();
}

QColor GroundCard::groundColor() const
{
    return m_color.isValid() ? m_color : palette().base().color();
}

void GroundCard::ink(QLabel* label, const QColor& color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

void GroundCard::paintEvent(QPaintEvent* event)
{
    // A radius of 0 passes too and paints a ground with square corners.
    if (m_radius >= 0) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(groundColor());
        painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    }
    QFrame::paintEvent(event);
}
