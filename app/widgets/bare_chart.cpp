/*
 * Makes the chart widget and the bare chart, and lets replace join them, taking ownership of the
 * new chart either way.
 */
#include "widgets/bare_chart.h"

#include <QChart>
#include <QChartView>
#include <QTextDocumentFragment>

namespace BareChart {

QWidget* view(QWidget* parent, bool seeThrough)
{
    auto* view = new QChartView(parent);
    view->setRenderHint(QPainter::Antialiasing);
    if (seeThrough) {
        view->setFrameShape(QFrame::NoFrame);
        view->setStyleSheet(QStringLiteral("background: transparent;"));
    }
    return view;
}

QChart* chart(const QMargins& margins)
{
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    chart->setMargins(margins);
    return chart;
}

void replace(QWidget* view, QChart* chart)
{
    auto* chartView = qobject_cast<QChartView*>(view);
    if (!chartView) {
        delete chart;
        return;
    }
    // QChartView owns the chart it shows, but setChart releases the old one to the caller, so it
    // is fetched before the swap and deleted after it.
    QChart* old = chartView->chart();
    chartView->setChart(chart);
    delete old;
}

QString typedLabel(const QString& typed)
{
    return typed.toHtmlEscaped();
}

QString drawnLabel(const QString& label)
{
    return QTextDocumentFragment::fromHtml(label).toPlainText();
}

}  // namespace BareChart
