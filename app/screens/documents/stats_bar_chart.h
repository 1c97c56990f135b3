#pragma once

#include <QColor>
#include <QList>
#include <QString>

class QWidget;

// The statistics page's bar chart: one bar per item in item order, 18 wide, over a scale from
// 0 to 1.2 times the largest count with grid lines a quarter of it apart, the labels under
// the bars turned and cut short; hovering a bar shows its count. Kept apart from the screen
// because the chart library is loaded only when the program first needs it.
class StatsBarChart {
public:
    struct Bar {
        QString label;
        int count = 0;
    };
    static constexpr int kHeight = 200;
    static constexpr int kBarWidth = 18;

    // An empty chart view, 200 high.
    static QWidget* create(QWidget* parent);
    // Replaces what `view` (made by `create`) shows.
    static void show(QWidget* view, const QList<Bar>& bars, const QColor& colour);
    // What the view shows, for a look from outside: the bars and the top of the scale.
    static QList<Bar> shownBars(QWidget* view);
    static double scaleTop(QWidget* view);
};
