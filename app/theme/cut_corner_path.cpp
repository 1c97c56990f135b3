/*
 * Traces the outline corner by corner, each line ending where the next notch begins. All corner
 * sizes are limited first, so neighbouring corners can meet but not overlap.
 */
#include "theme/cut_corner_path.h"

#include <algorithm>

namespace {

// A clockwise (on screen) quarter arc of radius r around `centre` from the angle `from`
// (degrees, Qt's counter-clockwise convention).
void notch(QPainterPath& path, const QPointF& centre, double r, double from)
{
    // With radius 0 the lines already meet at the corner itself.
    if (r <= 0) {
        return;
    }
    path.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), from, -90.0);
}

}  // namespace

QPainterPath buildCutCornerPath(const QRectF& rect, double cut, double radius)
{
    // A 40 x 20 rectangle allows 10, so a cut of 14 and a radius of 18 both become 10. The inner
    // max keeps the upper bound from going below 0 for a negative size, which std::clamp does not
    // permit.
    const double half = std::min(rect.width(), rect.height()) / 2.0;
    const double c = std::clamp(cut, 0.0, std::max(0.0, half));
    const double r = std::clamp(radius, 0.0, std::max(0.0, half));
    const double l = rect.left();
    const double t = rect.top();
    const double rt = rect.right();
    const double b = rect.bottom();

    QPainterPath path;
    path.moveTo(l, b - c);
    path.lineTo(l + c, b);
    path.lineTo(rt - r, b);
    // Sweeps from 180 to 90 degrees, from (right - r, bottom) to (right, bottom - r), bulging into
    // the shape.
    notch(path, QPointF(rt, b), r, 180.0);
    path.lineTo(rt, t + r);
    notch(path, QPointF(rt, t), r, 270.0);
    path.lineTo(l + r, t);
    notch(path, QPointF(l, t), r, 0.0);
    path.closeSubpath();
    return path;
}
