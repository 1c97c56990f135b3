#pragma once

#include <Qt>

class QColor;
class QPainter;
class QRect;

// A strip of the window parted from the page beside it (the sidebar, the breadcrumb, the bottom
// bar, the notes column): `rect` filled with `ground`, then a hairline in `line` along `edge`.
void paintEdgedGround(QPainter& painter, const QRect& rect, const QColor& ground, Qt::Edge edge,
                      const QColor& line);
