/*
 * Checks what becomes of a chart when BareChart::replace shows another one or is given a widget
 * that is no chart view: in both cases the chart left without a view must be deleted. Each is
 * watched through a QPointer, which turns null once its object is destroyed.
 */
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

#include "widgets/bare_chart.h"

TEST(BareChart, AChartShownInsteadIsFreedAndOneForNoChartViewIsNotKept)
{
    const std::unique_ptr<QWidget> view(BareChart::view(nullptr, true));
    auto* chartView = qobject_cast<QChartView*>(view.get());
    ASSERT_NE(chartView, nullptr);
    const QPointer<QChart> first = BareChart::chart();
    BareChart::replace(view.get(), first);
    EXPECT_EQ(chartView->chart(), first.data());
    EXPECT_FALSE(first->legend()->isVisible());
    EXPECT_FALSE(first->isBackgroundVisible());

    const QPointer<QChart> second = BareChart::chart(QMargins(0, 4, 0, 0));
    BareChart::replace(view.get(), second);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(chartView->chart(), second.data());
    EXPECT_EQ(second->margins(), QMargins(0, 4, 0, 0));

    QWidget plain;
    const QPointer<QChart> stray = BareChart::chart();
    BareChart::replace(&plain, stray);
    EXPECT_TRUE(stray.isNull());
    // The call on the plain widget must leave the real view's chart alone.
    EXPECT_EQ(chartView->chart(), second.data());
}
