#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "support/ui_test_environment.h"
#include "widgets/page_stack.h"
#include "widgets/still_shown.h"

class StillShownTest : public UiTestEnvironment {};

// Whether work a page started may still reach it, through the page's whole life.
TEST_F(StillShownTest, APageIsThereFromItsBuildingUntilItIsClosed)
{
    QWidget window;
    window.resize(400, 300);
    auto* layout = new QVBoxLayout(&window);
    auto* stack = new PageStack(&window);
    layout->addWidget(stack);
    stack->push(new QWidget);

    // Built inside a window not shown yet, and alone before it is placed.
    auto* child = new QWidget(stack);
    EXPECT_TRUE(isStillShown(child));
    const QPointer<QWidget> page = new QWidget;
    EXPECT_TRUE(isStillShown(page));

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    stack->push(page);
    EXPECT_TRUE(isStillShown(page));
    // Under a page pushed over it.
    auto* over = new QWidget;
    stack->push(over);
    EXPECT_TRUE(isStillShown(page));
    stack->pop();

    // Closed: hidden until it is deleted, then gone.
    ASSERT_TRUE(stack->pop());
    ASSERT_FALSE(page.isNull());
    EXPECT_FALSE(isStillShown(page));
    EXPECT_FALSE(isStillPlaced(page));
    QTest::qWaitFor([&] { return page.isNull(); });
    EXPECT_FALSE(isStillShown(page));

    // A window shown and closed again.
    QWidget dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(isStillShown(&dialog));
    dialog.close();
    EXPECT_FALSE(isStillShown(&dialog));
    // The window hidden (kept in the tray): nothing opens over its pages, but what they read
    // still reaches them.
    window.close();
    EXPECT_FALSE(isStillShown(stack));
    EXPECT_TRUE(isStillPlaced(stack));
    delete child;
}
