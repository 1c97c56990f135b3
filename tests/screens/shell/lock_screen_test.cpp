/*
 * Works the lock screen through its on-screen keys and the recovery page through its fields,
 * against the real AppLockService. The fixture fixes the clock, stores a PIN, keeps the recovery
 * code that comes back, and pushes the lock screen onto a PageStack. Success is read from a spy on
 * the unlocked signal, failure from the message line and the dots. The recovery tests go on to a
 * second page on the same stack, which looks up and checks codes asynchronously, so they wait for
 * its state before going on.
 */
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

#include "screens/shell/lock_screen.h"
#include "screens/shell/pin_dots.h"
#include "screens/shell/pin_recovery_screen.h"
#include "screens/shell/screen_shot.h"
#include "services/app_lock_service.h"
#include "support/fake_clock.h"
#include "support/modal_driver.h"
#include "support/ui_test_environment.h"
#include "utils/memory_preference_store.h"
#include "widgets/page_stack.h"
#include "widgets/recovery_code_dialog.h"

namespace {

// Four digits, the length at which the screen checks the entry by itself; there is no confirm key.
const QString kPin = QStringLiteral("2468");

class LockScreenTest : public UiTestEnvironment {
protected:
    void SetUp() override
    {
        UiTestEnvironment::SetUp();
        // After the environment's set-up, which puts the system clock back.
        clock.emplace(1'700'000'000'000);
        // The PIN is stored before the screen is built. The returned code is kept because the
        // service stores a hash of it, and the recovery tests need the text.
        recoveryCode = AppLockService::setPin(kPin);
        window.resize(480, 820);
        stack = new PageStack(&window);
        stack->resize(480, 820);
        screen = new LockScreen;
        stack->push(screen);
        // Attached before any key is pressed, so the count covers the whole test.
        spy = std::make_unique<QSignalSpy>(screen.data(), &LockScreen::unlocked);
        window.show();
        QCoreApplication::processEvents();
    }

    // Finds each key by object name, "key" plus the digit, so the argument may hold digits only.
    void type(const QString& digits)
    {
        for (const QChar digit : digits) {
            QTest::mouseClick(key(QStringLiteral("key") + digit), Qt::LeftButton);
        }
    }
    QPushButton* key(const QString& name) { return screen->findChild<QPushButton*>(name); }
    int dots() { return findIn<PinDots>(screen, "pinDots")->filled(); }

    // Opens the recovery page from "PIN'i unuttum" and waits until it has looked for a code.
    PinRecoveryScreen* openRecovery()
    {
        // Returns null after a recorded failure if another page is on top, so callers assert on
        // the result before using it.
        QTest::mouseClick(findIn<QPushButton>(screen, "forgotPinButton"), Qt::LeftButton);
        auto* recovery = qobject_cast<PinRecoveryScreen*>(stack->top());
        EXPECT_NE(recovery, nullptr);
        if (recovery) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return recovery->isLoaded(); }));
        }
        return recovery;
    }

    // Optional so that it can be created inside SetUp, after the environment's own set-up, instead
    // of together with the fixture.
    std::optional<FakeClock> clock;
    QString recoveryCode;
    QWidget window;
    PageStack* stack = nullptr;
    QPointer<LockScreen> screen;
    std::unique_ptr<QSignalSpy> spy;
};

}  // namespace

TEST_F(LockScreenTest, WrongDigitsShowTheLineAndClearTheDots)
{
    saveScreenShot(&window, QStringLiteral("lock_screen"));
    EXPECT_EQ(findIn<QLabel>(screen, "lockTitle")->text(), QStringLiteral("Orvanta Kilitli"));
    QTest::mouseClick(key(QStringLiteral("keyBackspace")), Qt::LeftButton);  // nothing to remove
    type(QStringLiteral("13"));
    EXPECT_EQ(dots(), 2);
    QTest::mouseClick(key(QStringLiteral("keyBackspace")), Qt::LeftButton);
    EXPECT_EQ(screen->entered(), QStringLiteral("1"));
    // One digit is left after the backspace, so these three make 1357. The fourth digit triggers
    // the check, which fails and empties the entry.
    type(QStringLiteral("357"));
    EXPECT_EQ(screen->message(), QStringLiteral("Yanlış PIN, tekrar dene"));
    EXPECT_EQ(dots(), 0);
    EXPECT_TRUE(screen->entered().isEmpty());
    saveScreenShot(&window, QStringLiteral("lock_screen_wrong"));

    // The next key starts a new PIN and clears the line.
    type(QStringLiteral("2"));
    EXPECT_EQ(dots(), 1);
    EXPECT_TRUE(screen->message().isEmpty());
    EXPECT_EQ(spy->count(), 0);
    EXPECT_FALSE(screen->isBiometricAvailable());
    // The key exists in the layout but stays hidden when no biometric check is available.
    EXPECT_FALSE(key(QStringLiteral("keyBiometric"))->isVisible());
}

TEST_F(LockScreenTest, TheSixthFailureWaitsAndTheRightPinThenOpens)
{
    // The free attempts each give the plain message; the next failure after them starts the wait.
    for (int i = 0; i < AppLockService::kFreeAttempts; ++i) {
        type(QStringLiteral("0000"));
        EXPECT_EQ(screen->message(), QStringLiteral("Yanlış PIN, tekrar dene")) << i;
    }
    type(QStringLiteral("0000"));
    EXPECT_EQ(screen->message(),
              QStringLiteral("Çok fazla yanlış deneme — 30 saniye sonra tekrar dene."));
    // While waiting, keys add nothing, and the right PIN is not even tried.
    type(kPin);
    EXPECT_EQ(dots(), 0);
    EXPECT_EQ(spy->count(), 0);

    // Exactly the 30 seconds of the message, in milliseconds: at the limit itself a PIN is
    // accepted again.
    clock->advance(30'000);
    type(kPin);
    // A count of one also shows that the right PIN typed during the wait did not open anything.
    EXPECT_EQ(spy->count(), 1);
}

TEST_F(LockScreenTest, TheRightPinOpens)
{
    type(kPin);
    EXPECT_EQ(spy->count(), 1);
    EXPECT_TRUE(screen->message().isEmpty());
}

TEST_F(LockScreenTest, RecoveryWithASloppyCodeSetsANewPinAndShowsANewCode)
{
    PinRecoveryScreen* recovery = openRecovery();
    ASSERT_NE(recovery, nullptr);
    auto* code = findIn<QLineEdit>(recovery, "recoveryCodeField");
    auto* proceed = findIn<QPushButton>(recovery, "continueButton");
    // Has the shape of a code but is the wrong one, so it gets as far as the check and is refused
    // there.
    QTest::keyClicks(code, QStringLiteral("abcd efgh jkmn"));
    QTest::mouseClick(proceed, Qt::LeftButton);
    // The button is disabled while the check runs; its return marks the answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return proceed->isEnabled(); }));
    EXPECT_EQ(recovery->message(), QStringLiteral("Kurtarma kodu yanlış."));

    code->clear();
    // Lower case, blanks for dashes and a leading blank: a code like ABCD-EFGH-JKMN would be typed
    // as " abcd efgh jkmn".
    QString sloppy = recoveryCode.toLower();
    sloppy.replace(QLatin1Char('-'), QLatin1Char(' '));
    QTest::keyClicks(code, QStringLiteral(" ") + sloppy);
    // The field raises the letters while typing but leaves the blanks, so the check itself has to
    // cope with them.
    EXPECT_EQ(code->text(), QStringLiteral(" ") + sloppy.toUpper());
    QTest::mouseClick(proceed, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recovery->isCodeVerified(); }));

    struct Case {
        const char* pin;
        const char* again;
        const char* message;
    };
    // In the first pair both entries agree and only the length is wrong; in the second the length
    // is right and the entries differ.
    const Case refused[] = {
        {"135", "135", "PIN 4 haneli olmalı"},
        {"1357", "1358", "PIN'ler eşleşmiyor"},
    };
    auto* pin = findIn<QLineEdit>(recovery, "newPinField");
    auto* again = findIn<QLineEdit>(recovery, "newPinAgainField");
    auto* save = findIn<QPushButton>(recovery, "savePinButton");
    for (const Case& c : refused) {
        pin->setText(QString::fromLatin1(c.pin));
        again->setText(QString::fromLatin1(c.again));
        QTest::mouseClick(save, Qt::LeftButton);
        EXPECT_EQ(recovery->message(), QString::fromUtf8(c.message)) << c.pin;
    }
    // The refused entries must not have touched the stored PIN.
    EXPECT_TRUE(AppLockService::verifyPin(kPin));

    pin->setText(QStringLiteral("1357"));
    again->setText(QStringLiteral("1357"));
    QString shownCode;
    QString copied;
    // Set up before the save click, because the dialog opens and closes within that click. The
    // clipboard is read while the dialog is still open.
    ModalDriver driver([&](QWidget* dialog) {
        shownCode = findIn<QLabel>(dialog, "recoveryCode")->text();
        QTest::mouseClick(findIn<QPushButton>(dialog, "copyCodeButton"), Qt::LeftButton);
        copied = QGuiApplication::clipboard()->text();
        QTest::mouseClick(findIn<QPushButton>(dialog, "closeCodeButton"), Qt::LeftButton);
    });
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(driver.seen(), QStringLiteral("RecoveryCodeDialog"));
    EXPECT_EQ(spy->count(), 1);
    // Saving leaves the recovery page and unlocks in one go, so the lock screen is on top again.
    EXPECT_EQ(stack->top(), screen.data());
    EXPECT_EQ(copied, shownCode);
    EXPECT_NE(shownCode, recoveryCode);
    EXPECT_TRUE(AppLockService::isEnabled());
    EXPECT_TRUE(AppLockService::verifyPin(QStringLiteral("1357")));
    // The new PIN comes with a new code, and the used one stops working.
    EXPECT_FALSE(AppLockService::verifyRecoveryCode(recoveryCode));
    EXPECT_TRUE(AppLockService::verifyRecoveryCode(shownCode));
}

TEST_F(LockScreenTest, TheRecoveryGoesOnWhileTheWindowIsKeptInTheTray)
{
    // Hidden before the page looks for its code, and again before the typed code is checked:
    // each answer still reaches the page, which shows it once the window is back.
    window.hide();
    // click() triggers the button without a mouse event, which a hidden window would not take
    // properly.
    findIn<QPushButton>(screen, "forgotPinButton")->click();
    auto* recovery = qobject_cast<PinRecoveryScreen*>(stack->top());
    ASSERT_NE(recovery, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return recovery->isLoaded(); }));
    window.show();
    auto* proceed = findIn<QPushButton>(recovery, "continueButton");
    findIn<QLineEdit>(recovery, "recoveryCodeField")->setText(QStringLiteral("ABCD-EFGH-JKMN"));
    proceed->click();
    // Hidden straight after the click, so the answer arrives while the page cannot be seen.
    window.hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return proceed->isEnabled(); }));
    EXPECT_EQ(proceed->text(), QStringLiteral("Devam Et"));
    EXPECT_EQ(recovery->message(), QStringLiteral("Kurtarma kodu yanlış."));

    window.show();
    findIn<QLineEdit>(recovery, "recoveryCodeField")->setText(recoveryCode);
    proceed->click();
    window.hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return recovery->isCodeVerified(); }));
    window.show();
    // A widget counts as visible only when its window is shown too, hence the check after show().
    EXPECT_TRUE(findIn<QLineEdit>(recovery, "newPinField")->isVisible());
}

TEST_F(LockScreenTest, LeavingTheRecoveryByBackKeepsTheLock)
{
    PinRecoveryScreen* recovery = openRecovery();
    ASSERT_NE(recovery, nullptr);
    QTest::mouseClick(findIn<QWidget>(recovery, "backButton"), Qt::LeftButton);
    EXPECT_EQ(stack->top(), screen.data());
    // Going back must not count as unlocking.
    EXPECT_EQ(spy->count(), 0);
}

TEST_F(LockScreenTest, WithoutAStoredCodeTheRecoveryOnlyExplains)
{
    // Removed before the page opens, since it looks for a stored code while loading. The PIN
    // itself stays set.
    preferences().remove(AppLockService::kRecoveryHashKey);
    PinRecoveryScreen* recovery = openRecovery();
    ASSERT_NE(recovery, nullptr);
    EXPECT_TRUE(findIn<QWidget>(recovery, "noRecoveryCode")->isVisible());
    // The field still exists and can be found, but is hidden in favour of the explanation.
    EXPECT_FALSE(findIn<QLineEdit>(recovery, "recoveryCodeField")->isVisible());
    saveScreenShot(&window, QStringLiteral("recovery_no_code"));
}
