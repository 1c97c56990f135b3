/*
 * Draws the day series as straight lines against one shared pair of hidden axes. Each call of
 * show() builds a new chart and swaps it into the view, so nothing is carried over from the
 * previous drawing.
 */
#include "screens/cash/trend_chart.h"

#include <QChart>
#include <QPen>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

#include "widgets/bare_chart.h"

QWidget* TrendChart::create(QWidget* parent)
{
    return BareChart::view(parent, false);
}

void TrendChart::show(QWidget* view, const QList<Series>& series, double top)
{
    qsizetype days = 0;
    for (const Series& one : series) {
        days = std::max(days, one.values.size());
    }
    QChart* chart = BareChart::chart();
    auto* xAxis = new QValueAxis(chart);
    // Points sit at their index, so 30 values need 0 to 29. The lower limit of 1 keeps the range
    // from shrinking to nothing with one value or none.
    xAxis->setRange(0, static_cast<double>(std::max<qsizetype>(days - 1, 1)));
    xAxis->setVisible(false);
    auto* yAxis = new QValueAxis(chart);
    yAxis->setRange(0, top);
    yAxis->setGridLineVisible(false);
    yAxis->setLabelsVisible(false);
    yAxis->setLineVisible(false);
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);
    for (const Series& one : series) {
        // Straight from day to day: a smoothed curve would show sums on days without entries.
        auto* line = new QLineSeries(chart);
        for (qsizetype i = 0; i < one.values.size(); ++i) {
            line->append(static_cast<double>(i), one.values[i]);
        }
        line->setPen(QPen(one.color, 2));
        // Qt attaches an axis only to a series that is already in the same chart, so this comes
        // before attachAxis.
        chart->addSeries(line);
        line->attachAxis(xAxis);
        line->attachAxis(yAxis);
    }
    BareChart::replace(view, chart);
}
