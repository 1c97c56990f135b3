#pragma once

#include <QColor>
#include <QSizeF>

class QPainter;

// Paints the brand mark: a wide bar across the top and a narrow stem under its middle, on a
// 24-unit grid scaled by the painted width alone.
class OrvoMarkPainter {
public:
    explicit OrvoMarkPainter(QColor color) : m_color(color) {}

    QColor color() const { return m_color; }
    void paint(QPainter& painter, const QSizeF& size) const;
    bool shouldRepaint(const OrvoMarkPainter& previous) const
    {
        return previous.m_color != m_color;
    }

private:
    QColor m_color;
};
