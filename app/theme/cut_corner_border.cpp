/*
 * Gives a border its outlines and its stroke. The three path users differ only in how far they
 * shrink the rectangle before buildCutCornerPath, which also limits cut and radius to what fits.
 * scale and copyWith return new values and leave the original alone.
 */
#include "theme/cut_corner_border.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

#include "theme/cut_corner_path.h"

BorderSide BorderSide::scaled(double t) const
{
    BorderSide out = *this;
    out.width = std::max(0.0, width * t);
    // A pen of width 0 still draws a one-pixel line in Qt, so a side scaled away must also lose
    // its style.
    if (t <= 0.0) {
        out.style = Style::None;
    }
    return out;
}

QPainterPath CutCornerBorder::outerPath(const QRectF& rect) const
{
    return buildCutCornerPath(rect, m_cut, m_radius);
}

QPainterPath CutCornerBorder::innerPath(const QRectF& rect) const
{
    const double w = m_side.width;
    return buildCutCornerPath(rect.adjusted(w, w, -w, -w), m_cut, m_radius);
}

void CutCornerBorder::paint(QPainter& painter, const QRectF& rect) const
{
    if (m_side.style == BorderSide::Style::None) {
        return;
    }
    // A stroke is centred on its path. With width 1 the path sits 0.5 inside, and the line fills
    // exactly the outermost pixel of a straight edge.
    const double half = m_side.width / 2.0;
    QPen pen(m_side.color);
    pen.setWidthF(m_side.width);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(buildCutCornerPath(rect.adjusted(half, half, -half, -half), m_cut, m_radius));
    painter.restore();
}

CutCornerBorder CutCornerBorder::scale(double t) const
{
    return CutCornerBorder(m_side.scaled(t), m_radius * t, m_cut * t);
}

CutCornerBorder CutCornerBorder::copyWith(std::optional<BorderSide> side) const
{
    return CutCornerBorder(side.value_or(m_side), m_radius, m_cut);
}
