/*
 * Builds a bar chart inside a view made by create, and reads back what such a view shows. Each
 * call of show assembles a whole new chart, with its series, axes and connections, and swaps it in
 * at the end, so nothing is carried over from the earlier one. shownBars and scaleTop keep no copy
 * of the data; they find the series through barsOf and read its set and axes.
 */
#include "screens/documents/stats_bar_chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QLocale>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "utils/turkish_format.h"
#include "widgets/bare_chart.h"

namespace {

// The labels under the bars are turned by -0.5 radians.
const int kLabelAngle = int(std::lround(-0.5 * 180.0 / std::numbers::pi));

// Null means the widget is no chart view or has no bar series in it yet; both readers take that as
// nothing shown.
QBarSeries* barsOf(QWidget* view)
{
    auto* chartView = qobject_cast<QChartView*>(view);
    if (!chartView || !chartView->chart() || chartView->chart()->series().isEmpty()) {
        return nullptr;
    }
    return qobject_cast<QBarSeries*>(chartView->chart()->series().first());
}

}  // namespace

QWidget* StatsBarChart::create(QWidget* parent)
{
    QWidget* view = BareChart::view(parent, true);
    view->setFixedHeight(kHeight);
    return view;
}

void StatsBarChart::show(QWidget* view, const QList<Bar>& bars, const QColor& colour)
{
    auto* chartView = qobject_cast<QChartView*>(view);
    if (!chartView) {
        return;
    }
    int largest = 0;
    for (const Bar& bar : bars) {
        largest = std::max(largest, bar.count);
    }
    QChart* chart = BareChart::chart(QMargins(0, 4, 0, 0));
    chart->setLocalizeNumbers(true);
    chart->setLocale(TurkishFormat::locale());

    auto* set = new QBarSet(QString());
    set->setColor(colour);
    set->setBorderColor(colour);
    QStringList labels;
    for (const Bar& bar : bars) {
        set->append(bar.count);
        labels.append(BareChart::typedLabel(bar.label));
    }
    auto* series = new QBarSeries(chart);
    series->append(set);
    chart->addSeries(series);

    auto* xAxis = new QBarCategoryAxis(chart);
    xAxis->append(labels);
    // -0.5 radians is -28.65 degrees, rounded to -29.
    xAxis->setLabelsAngle(kLabelAngle);
    QFont small = chartView->font();
    small.setPixelSize(10);
    xAxis->setLabelsFont(small);
    xAxis->setTruncateLabels(true);
    xAxis->setGridLineVisible(false);
    xAxis->setLineVisible(false);
    chart->addAxis(xAxis, Qt::AlignBottom);
    // An axis can be attached only after both it and the series have been added to the chart.
    series->attachAxis(xAxis);

    auto* yAxis = new QValueAxis(chart);
    // A largest count of 10 gives a scale to 12 with lines at 0, 2.5, 5, 7.5 and 10. With no bars
    // or only zeros the scale is 0 to 1 in steps of 0.25, since neither the range nor the step may
    // be 0.
    yAxis->setRange(0, largest == 0 ? 1.0 : 1.2 * largest);
    yAxis->setTickType(QValueAxis::TicksDynamic);
    yAxis->setTickAnchor(0);
    yAxis->setTickInterval(largest == 0 ? 0.25 : largest / 4.0);
    yAxis->setLabelFormat(QStringLiteral("%.3g"));
    yAxis->setLabelsFont(small);
    yAxis->setLineVisible(false);
    chart->addAxis(yAxis, Qt::AlignLeft);
    series->attachAxis(yAxis);

    // Bars keep 18 units whatever the width: the series counts in shares of a category.
    const qsizetype count = std::max<qsizetype>(bars.size(), 1);
    // The share is worked out again at each change of the plot area: 6 bars over 360 have 60 each,
    // and 18 / 60 = 0.3. With 30 bars each has 12, and the cap of 1.0 makes the bars fill their
    // categories. The count is at least 1, so an empty chart does not divide by zero.
    QObject::connect(chart, &QChart::plotAreaChanged, series, [series, count](const QRectF& area) {
        const double category = area.width() / double(count);
        series->setBarWidth(category > 0 ? std::min(1.0, kBarWidth / category) : 0.5);
    });
    QObject::connect(set, &QBarSet::hovered, chartView, [set](bool status, int index) {
        if (status) {
            QToolTip::showText(QCursor::pos(), QString::number(qRound(set->at(index))));
        } else {
            QToolTip::hideText();
        }
    });

    BareChart::replace(chartView, chart);
}

QList<StatsBarChart::Bar> StatsBarChart::shownBars(QWidget* view)
{
    QList<Bar> bars;
    QBarSeries* series = barsOf(view);
    if (!series || series->barSets().isEmpty()) {
        return bars;
    }
    QBarSet* set = series->barSets().first();
    const auto axes = series->attachedAxes();
    QStringList labels;
    for (QAbstractAxis* axis : axes) {
        // The axes are told apart by type, so the order in which they were attached does not
        // matter.
        if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis)) {
            labels = categories->categories();
        }
    }
    for (int i = 0; i < set->count(); ++i) {
        // The label goes back through drawnLabel, the counterpart of the typedLabel used in show.
        // A bar without a category gets an empty label.
        bars.append({BareChart::drawnLabel(labels.value(i)), qRound(set->at(i))});
    }
    return bars;
}

double StatsBarChart::scaleTop(QWidget* view)
{
    QBarSeries* series = barsOf(view);
    if (!series) {
        // 0 stands for no chart; a chart of zeros answers 1.
        return 0;
    }
    for (QAbstractAxis* axis : series->attachedAxes()) {
        if (auto* values = qobject_cast<QValueAxis*>(axis)) {
            return values->max();
        }
    }
    return 0;
}
