#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

#include <gtest/gtest.h>

#include "support/ui_test_environment.h"
#include "widgets/page_stack.h"
#include "widgets/push_then_reload.h"

class PushThenReloadTest : public UiTestEnvironment {};

// A page pushed over a list reads the list again once it closes, whenever the list is still in
// its place: shown, or in a window kept in the tray meanwhile (a page that closes itself there,
// an import that ended). A list taken off its stack first reads nothing.
TEST_F(PushThenReloadTest, TheListUnderAClosedPageReadsAgainWhileInItsPlace)
{
    struct Case {
        const char* label;
        std::function<void(QWidget& window, PageStack* stack)> meanwhile;
        bool reads;
    };
    const Case cases[] = {
        {"shown", [](QWidget&, PageStack*) {}, true},
        {"the window in the tray", [](QWidget& window, PageStack*) { window.hide(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QWidget window;
        window.resize(400, 300);
        auto* stack = new PageStack(&window);
        (new QVBoxLayout(&window))->addWidget(stack);
        stack->push(new QWidget);
        auto* list = new QWidget;
        stack->push(list);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

        int reads = 0;
        auto* page = new QWidget;
        pushThenReload(list, page, [&reads] { ++reads; });
        ASSERT_EQ(stack->top(), page);
        c.meanwhile(window, stack);
        ASSERT_TRUE(stack->pop());
        const QPointer<QWidget> closed(page);
        ASSERT_TRUE(QTest::qWaitFor([&] { return closed.isNull(); }));
        EXPECT_EQ(reads, c.reads ? 1 : 0);
    }

    // The list itself closed with the page over it: nothing reads.
    QWidget window;
    auto* stack = new PageStack(&window);
    stack->push(new QWidget);
    const QPointer<QWidget> list = new QWidget;
    stack->push(list);
    window.show();
    int reads = 0;
    auto* page = new QWidget;
    pushThenReload(list, page, [&reads] { ++reads; });
    ASSERT_TRUE(stack->pop());
    ASSERT_TRUE(stack->pop());
    ASSERT_TRUE(QTest::qWaitFor([&] { return list.isNull(); }));
    EXPECT_EQ(reads, 0);
}
