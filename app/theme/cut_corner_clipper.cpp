/*
 * Builds a clip outline at the origin for a given size.
 */
#include "theme/cut_corner_clipper.h"

#include "theme/cut_corner_path.h"

QPainterPath CutCornerClipper::clip(const QSizeF& size) const
{
    return buildCutCornerPath(QRectF(QPointF(0, 0), size), m_cut, m_radius);
}

bool CutCornerClipper::shouldReclip(const CutCornerClipper& previous) const
{
    // Size is not compared, so a resized item needs a new clip even when this returns false.
    return previous.m_radius != m_radius || previous.m_cut != m_cut;
}
