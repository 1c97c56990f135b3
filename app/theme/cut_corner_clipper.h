#pragma once

#include <QPainterPath>
#include <QSizeF>

// Clips tiles and badges to the cut-corner outline of their own size.
class CutCornerClipper {
public:
    CutCornerClipper(double radius, double cut) : m_radius(radius), m_cut(cut) {}

    double radius() const { return m_radius; }
    double cut() const { return m_cut; }

    QPainterPath clip(const QSizeF& size) const;
    // Whether the clip must be rebuilt when this clipper replaces `previous`.
    bool shouldReclip(const CutCornerClipper& previous) const;

private:
    double m_radius;
    double m_cut;
};
