/*
 * Draws the balance curve by building a complete new chart on each show() and swapping it into the
 * view. The series are added from back to front, fill, zero line, then curve, and share two hidden
 * axes. The class holds no state of its own; what the hover handler needs is copied into it.
 */
#include "screens/nakit/crisis_chart.h"

#include <QAreaSeries>
#include <QChart>
#include <QCursor>
#include <QGraphicsLayout>
#include <QLineSeries>
#include <QPen>
#include <QToolTip>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

#include "theme/app_theme.h"
#include "utils/turkish_format.h"
#include "widgets/bare_chart.h"

namespace {

constexpr double kCurveWidth = 2;
constexpr double kZeroLineWidth = 1;
constexpr double kFillAlpha = 0.15;
const QColor kZeroLineColor(0x9E, 0x9E, 0x9E);

// The balance of the point nearest to `at` along the days.
double nearestBalance(const QList<QPointF>& points, const QPointF& at)
{
    // Compares the distance in days only. With points at days 0 and 10, hovering at day 4 gives
    // distances 4 and 6, so the balance of day 0 is returned; on a tie the earlier entry in the
    // list wins.
    const auto nearest =
        std::min_element(points.cbegin(), points.cend(), [&at](const QPointF& a, const QPointF& b) {
            return std::abs(a.x() - at.x()) < std::abs(b.x() - at.x());
        });
    // An empty list has no nearest point, so the hovered height itself is the answer.
    return nearest == points.cend() ? at.y() : nearest->y();
}

}  // namespace

QWidget* CrisisChart::create(QWidget* parent)
{
    // The card's ground shows through.
    return BareChart::view(parent, true);
}

void CrisisChart::show(QWidget* view, const QList<QPointF>& points, const QColor& color, double top)
{
    QChart* chart = BareChart::chart();
    chart->layout()->setContentsMargins(0, 0, 0, 0);

    double lastDay = 0;
    for (const QPointF& point : points) {
        lastDay = std::max(lastDay, point.x());
    }
    auto* xAxis = new QValueAxis(chart);
    // One item due now would leave no width to draw in.
    xAxis->setRange(0, lastDay > 0 ? lastDay : 1);
    xAxis->setVisible(false);
    auto* yAxis = new QValueAxis(chart);
    // Symmetric, so zero lies at mid-height. `top` has to be above 0, or the axis has no height.
    yAxis->setRange(-top, top);
    yAxis->setVisible(false);
    chart->addAxis(xAxis, Qt::AlignBottom);
    chart->addAxis(yAxis, Qt::AlignLeft);

    // The fill under the curve, drawn first; its own copy of the points.
    auto* upper = new QLineSeries(chart);
    upper->append(points);
    auto* area = new QAreaSeries(upper);
    area->setBrush(withAlpha(color, kFillAlpha));
    area->setPen(Qt::NoPen);
    area->setObjectName(QStringLiteral("balanceFill"));
    chart->addSeries(area);

    auto* zero = new QLineSeries(chart);
    zero->setObjectName(QStringLiteral("zeroLine"));
    zero->append(0, 0);
    zero->append(lastDay > 0 ? lastDay : 1, 0);
    zero->setPen(QPen(kZeroLineColor, kZeroLineWidth));
    chart->addSeries(zero);

    auto* curve = new QLineSeries(chart);
    curve->setObjectName(QStringLiteral("balanceCurve"));
    curve->append(points);
    curve->setPen(QPen(color, kCurveWidth));
    curve->setPointsVisible(false);
    chart->addSeries(curve);

    // An axis can be attached only to a series already in the chart, so this runs after all three
    // are added. Sharing both axes keeps fill, line and curve on one scale.
    for (QAbstractSeries* series : chart->series()) {
        series->attachAxis(xAxis);
        series->attachAxis(yAxis);
    }

    // `points` is captured by value because hovering happens long after show() has returned and
    // the caller's list may be gone.
    const auto showValue = [view, points](const QPointF& at, bool entered) {
        if (!entered) {
            QToolTip::hideText();
            return;
        }
        QToolTip::showText(QCursor::pos(), TurkishFormat::formatMoney(nearestBalance(points, at)),
                           view);
    };
    QObject::connect(curve, &QLineSeries::hovered, view, showValue);
    QObject::connect(area, &QAreaSeries::hovered, view, showValue);

    BareChart::replace(view, chart);
}
