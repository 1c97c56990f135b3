#pragma once

#include <QColor>
#include <QList>

class QWidget;

// The cash screen's last-30-days chart: one line per series, straight from day to day, no axes,
// legend or background. Kept apart from the screen because the chart library is loaded only
// when the program first needs it.
class TrendChart {
public:
    struct Series {
        QList<double> values;
        QColor color;
    };

    // An empty chart view, antialiased.
    static QWidget* create(QWidget* parent);
    // Replaces what `view` (made by `create`) shows: the series over as many days as they
    // have values, the vertical range from 0 to `top`.
    static void show(QWidget* view, const QList<Series>& series, double top);
};
