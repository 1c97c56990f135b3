#pragma once

#include <QPainterPath>
#include <QRectF>

// The program's outline: a diagonal cut of `cut` at the bottom-left corner and concave
// quarter-circle notches of `radius` at the other three corners, each centred on the corner
// itself. Both values are clamped to 0 … half the shorter side. The outline starts at
// (left, bottom − cut) and runs counter-clockwise on screen.
QPainterPath buildCutCornerPath(const QRectF& rect, double cut, double radius);
