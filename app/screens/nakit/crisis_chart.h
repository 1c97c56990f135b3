#pragma once

#include <QColor>
#include <QList>
#include <QPointF>

class QWidget;

// The cash-crisis screen's balance curve: straight segments through the points, the area
// under them lightly filled, a thin grey line at zero, no axes, grid or frame; hovering
// shows the balance of the nearest point. Kept apart from the screen because the chart
// library is loaded only when the program first needs it.
class CrisisChart {
public:
    // An empty chart view, antialiased.
    static QWidget* create(QWidget* parent);
    // Replaces what `view` (made by `create`) shows: `points` as (day, balance), in `color`,
    // with the vertical range from -top to top.
    static void show(QWidget* view, const QList<QPointF>& points, const QColor& color, double top);
};
