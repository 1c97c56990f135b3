// The root view driven offscreen: the lock gate's way to the home shell, locking again with
// pages and dialogs open, and the program-wide keys.
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "data/data_repository.h"
#include "data/local_data_repository.h"
#include "db/database_helper.h"
#include "screens/shell/global_keys.h"
#include "screens/shell/home_shell.h"
#include "screens/shell/lock_gate.h"
#include "screens/shell/lock_screen.h"
#include "screens/shell/mirvel_app.h"
#include "screens/shell/onboarding_screen.h"
#include "services/app_lock_service.h"
#include "services/app_shortcut_registry.h"
#include "services/relock_hook.h"
#include "support/ui_test_environment.h"
#include "utils/preference_store.h"
#include "widgets/page_stack.h"

namespace {

// unlock() turns each digit into a button name, "key" plus the digit, so 2468 clicks key2, key4,
// key6 and key8.
const QString kPin = QStringLiteral("2468");

}  // namespace

// Holds one window per test. SetUp() does not build it, so a test can first store the PIN and the
// onboarding flag that decide which page the gate shows.
class MirvelAppTest : public UiTestEnvironment {
protected:
    void SetUp() override
    {
        UiTestEnvironment::SetUp();
        DataRepository::setInstance(
            std::make_shared<LocalDataRepository>(DatabaseHelper::instance()));
    }
    void TearDown() override
    {
        // The reverse of SetUp(): the window goes first, while the repository and the environment
        // it was built on still exist.
        app.reset();
        DataRepository::setInstance(nullptr);
        UiTestEnvironment::TearDown();
    }

    // Opens a new window and waits until the gate has decided on a page. Called again in a loop,
    // it builds the new window before the old one is destroyed, so pointers into the old one must
    // not be used afterwards. A failing ASSERT leaves only this method; the test itself runs on.
    void start()
    {
        app = std::make_unique<MirvelApp>();
        app->resize(1200, 800);
        app->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(app.get()));
        // Being exposed is not enough: the gate can still be on its checking view, and the tests
        // read view() straight after this call.
        ASSERT_TRUE(QTest::qWaitFor([this] { return gate()->view() != LockGate::View::checking; }));
    }
    LockGate* gate() const { return app->gate(); }
    // What the window shows on top: the gate's page, or a page pushed above it.
    QWidget* shown() const
    {
        QWidget* top = app->rootStack()->currentWidget();
        // The gate is a stack of its own, so with nothing pushed above it the answer is the page
        // inside it, not the gate.
        return top == gate() ? gate()->currentWidget() : top;
    }
    // Types the PIN on the lock screen, looked up among the descendants of the page shown. It
    // needs a locked gate on top, and it waits for the home view, so it does not suit a first
    // start, where the onboarding follows the lock.
    void unlock()
    {
        auto* screen = shown()->findChild<LockScreen*>();
        ASSERT_NE(screen, nullptr);
        for (const QChar digit : kPin) {
            QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("key") + digit),
                              Qt::LeftButton);
        }
        ASSERT_TRUE(QTest::qWaitFor([this] { return gate()->view() == LockGate::View::home; }));
    }
    // Stores what leaving the onboarding would store, so that the gate passes it by. Call it
    // before start().
    void seenOnboarding()
    {
        PreferenceStore::instance().setBool(LockGate::kOnboardingSeenKey, true);
    }

    std::unique_ptr<MirvelApp> app;
};

TEST_F(MirvelAppTest, FirstStartShowsTheOnboardingThenTheHomeShell)
{
    start();
    EXPECT_EQ(gate()->view(), LockGate::View::onboarding);
    auto* onboarding = qobject_cast<OnboardingScreen*>(shown());
    ASSERT_NE(onboarding, nullptr);
    // The key is absent rather than false: showing the onboarding writes nothing, and the click on
    // the skip button below does.
    EXPECT_FALSE(PreferenceStore::instance().getBool(LockGate::kOnboardingSeenKey).has_value());

    QTest::mouseClick(findIn<QPushButton>(onboarding, "skipButton"), Qt::LeftButton);
    EXPECT_EQ(gate()->view(), LockGate::View::home);
    EXPECT_NE(qobject_cast<HomeShell*>(shown()), nullptr);
    EXPECT_EQ(PreferenceStore::instance().getBool(LockGate::kOnboardingSeenKey), true);
}

TEST_F(MirvelAppTest, StartedOnRequestItShowsTheSpinnerAndReadsNothingUntilAsked)
{
    seenOnboarding();
    // Built by hand because start() waits for the gate to leave its checking view, which does not
    // happen here before app->start() is called.
    app = std::make_unique<MirvelApp>(OnboardingScreen::ChecklistSeeder{}, nullptr,
                                      MirvelApp::Start::onRequest);
    app->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(app.get()));
    // Gives the event loop time in which an unrequested start would show itself.
    QTest::qWait(50);
    EXPECT_EQ(gate()->view(), LockGate::View::checking);
    EXPECT_TRUE(app->state().isLoading());

    app->start();
    ASSERT_TRUE(QTest::qWaitFor([this] { return gate()->view() == LockGate::View::home; }));
    EXPECT_NE(qobject_cast<HomeShell*>(shown()), nullptr);
    // The gate may reach the home view before the state has finished loading, so the two are
    // waited for separately.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !app->state().isLoading(); }));
    // A second request changes nothing.
    QWidget* home = shown();
    app->start();
    EXPECT_EQ(shown(), home);
}

TEST_F(MirvelAppTest, TheLockComesBeforeTheOnboardingAndTheHomeShell)
{
    struct GateCase {
        const char* label;
        bool onboardingSeen;
        LockGate::View afterUnlock;
    };
    const GateCase cases[] = {{"onboarding seen", true, LockGate::View::home},
                              {"first start", false, LockGate::View::onboarding}};
    // Stored once for both passes; start() replaces only the window, not the stored PIN.
    AppLockService::setPin(kPin);
    for (const GateCase& c : cases) {
        PreferenceStore::instance().setBool(LockGate::kOnboardingSeenKey, c.onboardingSeen);
        start();
        EXPECT_EQ(gate()->view(), LockGate::View::locked) << c.label;
        auto* screen = shown()->findChild<LockScreen*>();
        ASSERT_NE(screen, nullptr) << c.label;
        // Typed here instead of through unlock(), which waits for the home view and would fail in
        // the "first start" case.
        for (const QChar digit : kPin) {
            QTest::mouseClick(screen->findChild<QPushButton*>(QStringLiteral("key") + digit),
                              Qt::LeftButton);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return gate()->view() == c.afterUnlock; })) << c.label;
    }
}

TEST_F(MirvelAppTest, HidingLocksAgainAndCoversPagesAndDialogsUntilTheUnlock)
{
    struct HideCase {
        const char* label;
        std::function<void(MirvelApp&)> hide;
    };
    // The first case runs the hook itself. The second calls nothing besides showMinimized(), so
    // there the lock has to follow from the minimising alone.
    const HideCase cases[] = {
        // What the tray does when the window is closed.
        {"hidden to the tray",
         [](MirvelApp& root) {
             root.hide();
             RelockHook::run();
         }},
        {"minimised", [](MirvelApp& root) { root.showMinimized(); }},
    };
    seenOnboarding();
    AppLockService::setPin(kPin);
    for (const HideCase& c : cases) {
        start();
        unlock();
        auto* page = new QWidget;
        auto* typed = new QLineEdit(page);
        app->rootStack()->push(page);
        // A child of the window, so the next start() destroys it together with the window.
        auto* dialog = new QDialog(app.get());
        dialog->setObjectName(QStringLiteral("openDialog"));
        // open() returns at once, while exec() would hold the test here until the dialog closed.
        dialog->open();
        // Text typed but not saved tells whether the same page comes back after the unlock or a
        // rebuilt one.
        typed->setText(QStringLiteral("yarım kalan"));
        ASSERT_TRUE(dialog->isVisible());

        c.hide(*app);
        app->showNormal();
        EXPECT_EQ(gate()->view(), LockGate::View::locked) << c.label;
        // The gate comes to the top although the page was pushed above it; the page is set aside,
        // not dropped, as the check after the unlock shows.
        EXPECT_EQ(app->rootStack()->currentWidget(), gate()) << c.label;
        EXPECT_FALSE(page->isVisible()) << c.label;
        EXPECT_FALSE(dialog->isVisible()) << c.label;

        unlock();
        EXPECT_EQ(app->rootStack()->currentWidget(), page) << c.label;
        EXPECT_EQ(typed->text(), QStringLiteral("yarım kalan")) << c.label;
        EXPECT_TRUE(dialog->isVisible()) << c.label;
        dialog->reject();
    }
}

TEST_F(MirvelAppTest, WithTheLockOffHidingChangesNothing)
{
    seenOnboarding();
    start();
    auto* shell = qobject_cast<HomeShell*>(shown());
    ASSERT_NE(shell, nullptr);
    app->hide();
    // The same steps as in the tray case above, but no PIN is stored, so the very same shell
    // object must still be on show.
    RelockHook::run();
    app->show();
    EXPECT_EQ(shown(), shell);
}

TEST_F(MirvelAppTest, AModalDialogKeepsWaitingBehindTheLock)
{
    seenOnboarding();
    AppLockService::setPin(kPin);
    start();
    unlock();
    auto* dialog = new QDialog(app.get());
    bool coveredWhileWaiting = false;
    // Queued before exec(), which blocks this method. The timer fires inside the dialog's own
    // event loop, so locking and unlocking happen while exec() is still waiting, and the locals
    // captured by reference are still alive.
    QTimer::singleShot(0, app.get(), [&] {
        app->hide();
        RelockHook::run();
        app->show();
        coveredWhileWaiting = !dialog->isVisible();
        // If an ASSERT fails in unlock(), only unlock() is left; accept() still runs, so exec()
        // returns and the test does not hang.
        unlock();
        dialog->accept();
    });
    EXPECT_EQ(dialog->exec(), QDialog::Accepted);
    EXPECT_TRUE(coveredWhileWaiting);
    delete dialog;
}

TEST_F(MirvelAppTest, EscClosesTheTopPageOrDialogButNeverTheGate)
{
    seenOnboarding();
    start();
    // Only the gate is on the stack, at depth 1, so there is nothing for Escape to close.
    QTest::keyClick(app.get(), Qt::Key_Escape);
    EXPECT_EQ(app->rootStack()->depth(), 1);
    EXPECT_EQ(gate()->view(), LockGate::View::home);

    auto* dialog = new QDialog(app.get());
    dialog->open();
    // Sent to the dialog, which is a window of its own, and not to the root view.
    QTest::keyClick(dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);

    app->rootStack()->push(new QWidget);
    app->rootStack()->push(new QWidget);
    QTest::keyClick(app.get(), Qt::Key_Escape);
    // The depth counts the gate: the gate and two pages make 3, and one Escape leaves 2.
    EXPECT_EQ(app->rootStack()->depth(), 2);
    QTest::keyClick(app.get(), Qt::Key_Escape);
    // One press more than there are pages: the press before it brings the depth to 1, and this one
    // must leave it there.
    QTest::keyClick(app.get(), Qt::Key_Escape);
    EXPECT_EQ(app->rootStack()->depth(), 1);
    EXPECT_EQ(gate()->view(), LockGate::View::home);
}

TEST_F(MirvelAppTest, TheFourKeysCallTheRegisteredHandlerOnlyWithTheirExactModifiers)
{
    struct KeyCase {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* expected;  // the handler called, or empty
    };
    // The entries with an additional Shift or Alt expect no call, so a match that merely looked
    // for Ctrl or Alt among the modifiers would fail.
    const KeyCase cases[] = {
        {Qt::Key_F, Qt::ControlModifier, "search"},
        {Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier, ""},
        {Qt::Key_N, Qt::ControlModifier, "add"},
        {Qt::Key_N, Qt::ControlModifier | Qt::AltModifier, ""},
        {Qt::Key_K, Qt::ControlModifier, "palette"},
        {Qt::Key_Left, Qt::AltModifier, "back"},
        {Qt::Key_Left, Qt::AltModifier | Qt::ShiftModifier, ""},
    };
    seenOnboarding();
    start();
    QObject owner;
    QString called;
    AppShortcutRegistry::registerSearch(&owner, [&] { called = QStringLiteral("search"); });
    AppShortcutRegistry::registerAddNew(&owner, [&] { called = QStringLiteral("add"); });
    AppShortcutRegistry::registerCommandPalette(&owner,
                                                [&] { called = QStringLiteral("palette"); });
    AppShortcutRegistry::registerGoBack(&owner, [&] { called = QStringLiteral("back"); });
    for (const KeyCase& c : cases) {
        // Without this, the name left by an earlier case could pass for a call in this one.
        called.clear();
        QTest::keyClick(app.get(), c.key, c.modifiers);
        EXPECT_EQ(called, QString::fromLatin1(c.expected)) << c.key << " " << c.modifiers;
    }

    // While locked no key reaches the program behind the lock.
    AppLockService::setPin(kPin);
    // The PIN is stored only after the window has opened unlocked, so the lock is asked for
    // directly.
    gate()->relockIfEnabled();
    called.clear();
    // Ctrl+N reached the "add" handler in the loop above and the handler is still registered, so
    // the silence now comes from the lock.
    QTest::keyClick(app.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(called.isEmpty());
}
