#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "support/ui_test_environment.h"
#include "widgets/page_stack.h"
#include "widgets/snack_bar.h"

class SnackBarTest : public UiTestEnvironment {
protected:
    void SetUp() override
    {
        UiTestEnvironment::SetUp();
        window.resize(400, 300);
        auto* layout = new QVBoxLayout(&window);
        stack = new PageStack(&window);
        layout->addWidget(stack);
        stack->push(new QWidget);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QWidget window;
    PageStack* stack = nullptr;
};

// A message asked for while its page is still being built (work that ended at once) shows in
// the window the page is then placed in, replacing the one shown before, and not inside the page.
TEST_F(SnackBarTest, AMessageOfAPageNotYetPlacedShowsInItsWindowOncePlaced)
{
    const QPointer<SnackBar> before = SnackBar::show(stack, QStringLiteral("1 belge arşivlendi."));
    auto* page = new QWidget;
    // The bar is given at once, so that its action can be wired before it shows.
    const QPointer<SnackBar> bar =
        SnackBar::show(page, QStringLiteral("Arşiv taranamadı"), QStringLiteral("Tekrar Dene"));
    ASSERT_NE(bar, nullptr);
    stack->push(page);
    EXPECT_FALSE(bar->isVisible());
    ASSERT_TRUE(QTest::qWaitFor([&] { return SnackBar::current(stack) == bar; }));
    EXPECT_EQ(bar->text(), QStringLiteral("Arşiv taranamadı"));
    EXPECT_EQ(bar->parentWidget(), &window);
    EXPECT_TRUE(page->findChildren<SnackBar*>().isEmpty());
    EXPECT_TRUE(before.isNull() || !before->isVisible());
}

// A page gone before it was placed takes its message along.
TEST_F(SnackBarTest, AMessageOfAPageGoneBeforeItWasPlacedIsDropped)
{
    auto* page = new QWidget;
    SnackBar::show(page, QStringLiteral("Arşiv taranamadı"));
    delete page;
    QTest::qWait(20);
    EXPECT_EQ(SnackBar::current(stack), nullptr);
    EXPECT_TRUE(window.findChildren<SnackBar*>().isEmpty());
}
