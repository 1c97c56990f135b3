// Work that waits for a window's first frame: it runs after the window's first exposure, once,
// and a window that is never exposed does not hold it back for good.
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include "support/ui_test_environment.h"
#include "widgets/after_first_frame.h"

using AfterFirstFrameTest = UiTestEnvironment;

TEST_F(AfterFirstFrameTest, RunsOnceAfterTheFirstExposureAndNotBefore)
{
    QWidget window;
    window.resize(300, 200);
    window.winId();
    int runs = 0;
    bool exposedWhenRun = false;
    new AfterFirstFrame(window.windowHandle(), [&] {
        ++runs;
        exposedWhenRun = window.windowHandle()->isExposed();
    });
    QTest::qWait(20);
    EXPECT_EQ(runs, 0);

    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, AfterFirstFrame::kLatestMs / 2));
    EXPECT_TRUE(exposedWhenRun);
    // Hiding and showing again exposes the window anew; the work has had its one run.
    window.hide();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(AfterFirstFrame::kLatestMs + 100);
    EXPECT_EQ(runs, 1);
}

TEST_F(AfterFirstFrameTest, AWindowNeverExposedStillGetsTheWorkDoneLater)
{
    QWidget window;
    window.winId();
    int runs = 0;
    new AfterFirstFrame(window.windowHandle(), [&] { ++runs; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return runs > 0; }, AfterFirstFrame::kLatestMs * 3));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(window.isVisible());
}
