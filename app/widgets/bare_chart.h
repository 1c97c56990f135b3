#pragma once

#include <QMargins>

class QChart;
class QWidget;

// The plain charts of the cash views: a chart view, antialiased, whose chart has no legend and
// no ground of its own. Part of the chart library's part, as the charts that use it.
namespace BareChart {

// An empty chart view; `seeThrough` without a frame, the ground behind it showing through.
QWidget* view(QWidget* parent, bool seeThrough);
// A chart with no legend or background, `margins` around its plot.
QChart* chart(const QMargins& margins = {});
// Shows `chart` in `view` (made by view()), freeing the chart it showed before; `chart` is
// freed instead when `view` is no chart view.
void replace(QWidget* view, QChart* chart);

}  // namespace BareChart
