#pragma once

#include <QMargins>
#include <QString>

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
// The chart library draws axis labels as markup: a label made of what a user typed goes in
// escaped, so a name holding tags or "&" is drawn as typed and loads nothing it names.
QString typedLabel(const QString& typed);
// What the chart draws for `label`, as a reader reads it: the markup applied.
QString drawnLabel(const QString& label);

}  // namespace BareChart
