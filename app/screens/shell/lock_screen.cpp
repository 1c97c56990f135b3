/*
 * Builds the PIN pad and turns digits from its buttons or the keyboard into a PIN that
 * AppLockService checks as soon as the last digit is in. Clicks and key presses meet in onDigit
 * and onBackspace, which edit m_entered and redraw the dots from its length. A wrong PIN can start
 * a wait: showWait then owns the message line and the ticker, and onDigit refuses input until it
 * has passed. The biometric check and the PIN recovery are the two other ways in, and all three
 * end in the unlocked signal.
 */
#include "screens/shell/lock_screen.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "screens/shell/centred_page.h"
#include "screens/shell/pin_dots.h"
#include "screens/shell/pin_recovery_screen.h"
#include "services/app_lock_service.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/hint_label.h"
#include "widgets/page_stack.h"
#include "widgets/still_shown.h"
#include "widgets/variant_button.h"

namespace {

constexpr int kKey = 68;
// Tied to the number of dots, so the row is full at the moment the check runs.
constexpr int kPinLength = PinDots::kCount;

}  // namespace

LockScreen::LockScreen(QWidget* parent) : QWidget(parent), m_waitTicker(new QTimer(this))
{
    setObjectName(QStringLiteral("lockScreen"));
    // The screen itself takes the keyboard focus; the pad keys and the recovery button refuse it,
    // so typing still reaches keyPressEvent after a click.
    setFocusPolicy(Qt::StrongFocus);
    const AppThemeData& theme = AppTheme::current();
    const QColor primary = theme.scheme.primary;

    QVBoxLayout* column = centredColumn(this, 12);

    QLabel* icon = centredSymbol(QStringLiteral("lock"), 56, this);
    icon->setObjectName(QStringLiteral("lockIcon"));
    column->addWidget(icon, 0, Qt::AlignHCenter);

    auto* title = namedLabel(QStringLiteral("lockTitle"), theme.headlineSmall(), this,
                             QStringLiteral("Orvanta Kilitli"));
    column->addWidget(title, 0, Qt::AlignHCenter);

    auto* prompt = new QLabel(QStringLiteral("PIN gir"), this);
    prompt->setStyleSheet(QStringLiteral("color: %1;").arg(theme.scheme.onSurfaceVariant.name()));
    column->addWidget(prompt, 0, Qt::AlignHCenter);
    column->addSpacing(8);

    m_dots = new PinDots(this);
    column->addWidget(m_dots, 0, Qt::AlignHCenter);

    m_message = wrappedLabel(QString(), this, QStringLiteral("lockMessage"));
    m_message->setAlignment(Qt::AlignCenter);
    // Keeps its height when empty, so the pad does not jump when a message comes and goes.
    m_message->setFixedHeight(QFontMetrics(m_message->font()).height() * 2 + 4);
    m_message->setStyleSheet(QStringLiteral("color: %1;").arg(theme.scheme.error.name()));
    column->addWidget(m_message);

    auto* pad = new QGridLayout;
    pad->setHorizontalSpacing(20);
    pad->setVerticalSpacing(14);
    for (int digit = 1; digit <= 9; ++digit) {
        QPushButton* key = addKey(QStringLiteral("key%1").arg(digit), QString::number(digit));
        // Three keys to a row, counted from zero: digit 6 gives row 5 / 3 = 1 and column 5 % 3 =
        // 2.
        pad->addWidget(key, (digit - 1) / 3, (digit - 1) % 3);
        connect(key, &QPushButton::clicked, this, [this, digit] { onDigit(digit); });
    }
    m_biometricKey = addKey(QStringLiteral("keyBiometric"), QString());
    m_biometricKey->setIcon(MaterialIcons::icon(QStringLiteral("fingerprint"), primary, 30));
    m_biometricKey->setIconSize(QSize(30, 30));
    // Keeps its place in the grid while hidden, so "0" stays in the middle.
    QSizePolicy keepPlace = m_biometricKey->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_biometricKey->setSizePolicy(keepPlace);
    m_biometricKey->hide();
    // Clicking the key runs the same path as the automatic attempt at the start, so a failed or
    // cancelled check can be tried again.
    connect(m_biometricKey, &QPushButton::clicked, this, &LockScreen::maybeBiometric);
    pad->addWidget(m_biometricKey, 3, 0);
    QPushButton* zero = addKey(QStringLiteral("key0"), QStringLiteral("0"));
    connect(zero, &QPushButton::clicked, this, [this] { onDigit(0); });
    pad->addWidget(zero, 3, 1);
    QPushButton* back = addKey(QStringLiteral("keyBackspace"), QString());
    back->setIcon(MaterialIcons::icon(QStringLiteral("backspace"), theme.scheme.onSurface, 26));
    back->setIconSize(QSize(26, 26));
    connect(back, &QPushButton::clicked, this, &LockScreen::onBackspace);
    pad->addWidget(back, 3, 2);
    auto* padRow = new QHBoxLayout;
    padRow->addStretch();
    padRow->addLayout(pad);
    padRow->addStretch();
    column->addLayout(padRow);
    column->addSpacing(8);

    auto* forgot = variantButton(QStringLiteral("forgotPinButton"), QStringLiteral("text"), this,
                                 QStringLiteral("PIN'i unuttum"));
    forgot->setFocusPolicy(Qt::NoFocus);
    connect(forgot, &QPushButton::clicked, this, &LockScreen::openRecovery);
    column->addWidget(forgot, 0, Qt::AlignHCenter);
    column->addStretch();

    m_waitTicker->setInterval(1000);
    // Counts the wait down once a second. When no wait is left, showWait has already stopped the
    // ticker, and only the old text remains to be cleared.
    connect(m_waitTicker, &QTimer::timeout, this, [this] {
        if (!showWait()) {
            setMessage(QString());
        }
    });

    // Runs in the next turn of the event loop, so whoever creates the screen can connect to
    // unlocked before a biometric check emits it. The wait comes first, so one that is already
    // running is on screen from the start.
    QTimer::singleShot(0, this, [this] {
        showWait();
        maybeBiometric();
    });
}

// Makes a round key that never takes the focus; the caller places and connects it. The radius is
// 68 / 2 = 34, and the style's 66 px content plus a 1 px border on each side comes to the same 68
// px as the fixed size. The last arg call fills %6, the only marker left by then, in all four
// places.
QPushButton* LockScreen::addKey(const QString& name, const QString& text)
{
    const AppThemeData& theme = AppTheme::current();
    auto* key = namedButton(name, this, text);
    key->setFixedSize(kKey, kKey);
    key->setFocusPolicy(Qt::NoFocus);
    key->setFont(theme.font(24, 500));
    // The sheet repeats the size: the program sheet's min-height would override a fixed size.
    key->setStyleSheet(QStringLiteral("QPushButton { border-radius: %1px; border: 1px solid %2;"
                                      " background: %3; color: %4; padding: 0; min-height: %6px;"
                                      " max-height: %6px; min-width: %6px; max-width: %6px; }"
                                      "QPushButton:pressed { background: %5; }")
                           .arg(kKey / 2)
                           .arg(theme.scheme.outlineVariant.name(),
                                theme.scheme.surfaceContainerLow.name(),
                                theme.scheme.onSurface.name(), theme.scheme.primaryContainer.name())
                           .arg(kKey - 2));
    return key;
}

QString LockScreen::message() const
{
    return m_message->text();
}

void LockScreen::setMessage(const QString& text)
{
    m_message->setText(text);
}

void LockScreen::refresh()
{
    m_dots->setFilled(int(m_entered.size()));
}

// Offers the biometric check and unlocks when it succeeds; a failure changes nothing, and the PIN
// pad stays usable. The service calls may outlast the screen, so isStillShown is asked through the
// guarded pointer before a member is touched or the signal is sent.
void LockScreen::maybeBiometric()
{
    QPointer<QWidget> self(this);
    const bool available =
        AppLockService::isBiometricEnabled() && AppLockService::canUseBiometrics();
    if (!isStillShown(self)) {
        return;
    }
    m_biometricAvailable = available;
    m_biometricKey->setVisible(available);
    // The order matters: the check is started only when it is available, and the screen is looked
    // at again only after the check has returned.
    if (available && AppLockService::authenticateBiometric() && isStillShown(self)) {
        emit unlocked();
    }
}

bool LockScreen::showWait()
{
    const int seconds = AppLockService::retryWaitSeconds();
    // No wait is running. The message is left alone, because the callers differ in what they show
    // next.
    if (seconds <= 0) {
        m_waitTicker->stop();
        return false;
    }
    setMessage(AppLockService::waitMessage(seconds));
    // Starting an active timer would begin its interval anew, so each digit pressed during a wait
    // would put off the next countdown step.
    if (!m_waitTicker->isActive()) {
        m_waitTicker->start();
    }
    return true;
}

void LockScreen::onDigit(int digit)
{
    // Digits that arrive while a PIN is being checked, or once the PIN is full, are dropped rather
    // than kept for the next try.
    if (m_checking || m_entered.size() >= kPinLength) {
        return;
    }
    if (showWait()) {
        return;
    }
    m_entered.append(QString::number(digit));
    setMessage(QString());
    refresh();
    if (m_entered.size() < kPinLength) {
        return;
    }
    // Set only around the check, so digits and backspace cannot change m_entered if events are
    // handled before verifyPin returns.
    m_checking = true;
    const bool ok = AppLockService::verifyPin(m_entered);
    m_checking = false;
    // The entry is emptied whatever the result: after a wrong PIN the next digit starts a new one,
    // and after a right one nothing typed stays behind.
    m_entered.clear();
    if (ok) {
        refresh();
        emit unlocked();
        return;
    }
    // The wait is asked for again because this very attempt may have started one; its message then
    // takes the place of the plain wrong-PIN text.
    if (!showWait()) {
        setMessage(QStringLiteral("Yanlış PIN, tekrar dene"));
    }
    refresh();
}

void LockScreen::onBackspace()
{
    if (m_checking || m_entered.isEmpty()) {
        return;
    }
    m_entered.chop(1);
    refresh();
}

void LockScreen::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    // The digit key codes follow one another, so Key_7 - Key_0 gives 7. Auto-repeat is left out,
    // so a key held down enters one digit and cannot fill the PIN; a held backspace does keep
    // deleting.
    if (key >= Qt::Key_0 && key <= Qt::Key_9 && !event->isAutoRepeat()) {
        onDigit(key - Qt::Key_0);
        return;
    }
    if (key == Qt::Key_Backspace) {
        onBackspace();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Opens the recovery page above this screen and treats its done signal as an unlock. A null result
// means there is no page to connect to.
void LockScreen::openRecovery()
{
    auto* recovery = PageStack::pushNew<PinRecoveryScreen>(this);
    if (!recovery) {
        return;
    }
    QPointer<QWidget> self(this);
    connect(recovery, &PinRecoveryScreen::done, this, [this, self, recovery] {
        // The recovery page is closed before the signal, so it is no longer open when the
        // listeners of unlocked react.
        PageStack::closeOwn(recovery);
        if (isStillShown(self)) {
            emit unlocked();
        }
    });
}
