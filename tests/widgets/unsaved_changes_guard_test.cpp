/*
 * Checks when a page wrapped in an UnsavedChangesGuard may leave the PageStack it sits on. The
 * fixture pushes a plain label and then the guard, so a depth of 2 means the guarded page stayed
 * and 1 means it left. Tests set the dirty state, ask to go back or close, then answer the
 * question through real clicks and key presses.
 */
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "support/ui_test_environment.h"
#include "widgets/confirm_dialog.h"
#include "widgets/page_stack.h"
#include "widgets/unsaved_changes_guard.h"

namespace {

class GuardTest : public UiTestEnvironment {
protected:
    void SetUp() override
    {
        UiTestEnvironment::SetUp();
        stack = new PageStack(&window);
        stack->push(new QLabel(QStringLiteral("Liste")));
        guard = new UnsavedChangesGuard(new QLabel(QStringLiteral("Düzenleyici")));
        stack->push(guard);
        window.resize(400, 300);
        stack->resize(400, 300);
        window.show();
    }

    // Answers the open question by clicking one of its buttons.
    void answer(const char* buttonName)
    {
        ConfirmDialog* dialog = guard->openDialog();
        // A failed ASSERT returns from this helper only; the calling test carries on, so its own
        // depth check still runs.
        ASSERT_TRUE(dialog);
        auto* button = dialog->findChild<QPushButton*>(QString::fromLatin1(buttonName));
        ASSERT_TRUE(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QWidget window;
    PageStack* stack = nullptr;
    // Turns null once the page is destroyed, so tests can ask whether it still exists.
    QPointer<UnsavedChangesGuard> guard;
};

}  // namespace

TEST_F(GuardTest, CleanPageLeavesAtOnce)
{
    guard->requestBack();
    EXPECT_EQ(stack->depth(), 1);
}

TEST_F(GuardTest, DirtyPageAsksAndLeavesOnlyOnLoseChanges)
{
    guard->setDirty(true);
    guard->requestBack();
    ConfirmDialog* dialog = guard->openDialog();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("confirmTitle"))->text(),
              QStringLiteral("Kaydedilmemiş değişiklikler var"));
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("confirmText"))->text(),
              QStringLiteral(
                  "Bu ekrandan çıkarsan yaptığın değişiklikler kaybolur. Yine de çıkılsın mı?"));
    EXPECT_EQ(dialog->noButton()->text(), QStringLiteral("Kalmaya devam et"));
    EXPECT_EQ(dialog->yesButton()->text(), QStringLiteral("Değişiklikleri kaybet"));
    EXPECT_EQ(stack->depth(), 2);

    answer("confirmNoButton");
    EXPECT_EQ(stack->depth(), 2);
    EXPECT_TRUE(guard);

    // Staying has not cleared the dirty state, so this second request must raise a new question
    // for the click to find.
    guard->requestBack();
    answer("confirmYesButton");
    EXPECT_EQ(stack->depth(), 1);
}

TEST_F(GuardTest, EscapeOnTheQuestionCountsAsNo)
{
    guard->setDirty(true);
    guard->requestBack();
    ASSERT_TRUE(guard->openDialog());
    QTest::keyClick(guard->openDialog(), Qt::Key_Escape);
    EXPECT_EQ(stack->depth(), 2);
}

TEST_F(GuardTest, PageCleanedWhileAskingStillWaitsForTheAnswer)
{
    guard->setDirty(true);
    guard->requestBack();
    guard->setDirty(false);
    EXPECT_EQ(stack->depth(), 2);
    answer("confirmYesButton");
    EXPECT_EQ(stack->depth(), 1);
}

TEST_F(GuardTest, ProgramCloseIsNeverHeldBack)
{
    guard->setDirty(true);
    guard->closePage();
    EXPECT_EQ(stack->depth(), 1);
    // The pointer is tested first because the page may already be deleted by now.
    EXPECT_FALSE(guard && guard->openDialog());
}

TEST_F(GuardTest, AnswerAfterThePageIsGoneClosesNothingMore)
{
    guard->setDirty(true);
    guard->requestBack();
    QPointer<ConfirmDialog> dialog = guard->openDialog();
    stack->pop();  // the page went away by other means
    // No event loop runs here, so pending deleteLater() calls must be delivered by hand before the
    // dialog pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(stack->depth(), 1);
    EXPECT_FALSE(dialog);  // the question went with its page
}
