/*
 * Leads the user from a recovery code to a new PIN over the pages of one stack. load asks the lock
 * service whether a code exists and opens either the code page or the page that only explains how
 * to get help. verifyCode checks the typed code and, if it is right, sets m_codeVerified and opens
 * the new-PIN page, where setNewPin stores the PIN and ends with done. That flag also decides
 * which page's message line is in use.
 */
#include "screens/shell/pin_recovery_screen.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "screens/shell/centred_page.h"
#include "services/app_lock_service.h"
#include "widgets/divider_line.h"
#include "widgets/form_errors.h"
#include "widgets/hint_label.h"
#include "widgets/labelled_field.h"
#include "widgets/loading_stack.h"
#include "widgets/page_title_bar.h"
#include "widgets/pin_fields.h"
#include "widgets/recovery_code_dialog.h"
#include "widgets/still_shown.h"
#include "widgets/variant_button.h"

namespace {

constexpr int kContentWidth = 360;

QLabel* centredHint(const QString& text, QWidget* parent)
{
    QLabel* label = hintLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

}  // namespace

PinRecoveryScreen::PinRecoveryScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pinRecoveryScreen"));
    QVBoxLayout* layout = PageTitleBar::column(QStringLiteral("PIN Kurtarma"), this);

    m_pages = new LoadingStack(this);
    m_pages->setObjectName(QStringLiteral("recoveryPages"));
    layout->addWidget(m_pages, 1);
    // The pages are built up front, so the fields and labels that the build functions store in
    // members exist before load or verifyCode touches them.
    m_noCodePage = centredPage(buildNoCodePage(), kContentWidth);
    m_codePage = centredPage(buildCodePage(), kContentWidth);
    m_newPinPage = centredPage(buildNewPinPage(), kContentWidth);
    m_pages->addWidget(m_noCodePage);
    m_pages->addWidget(m_codePage);
    m_pages->addWidget(m_newPinPage);

    // Puts load off until the event loop runs, so the constructor returns before the service is
    // asked. The timer is tied to this object and does not fire once it is destroyed.
    QTimer::singleShot(0, this, &PinRecoveryScreen::load);
}

QWidget* PinRecoveryScreen::buildNoCodePage()
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("noRecoveryCode"));
    QVBoxLayout* column = centredColumn(content, 14);
    column->addWidget(centredSymbol(QStringLiteral("info_outline"), 48, content), 0,
                      Qt::AlignHCenter);
    column->addWidget(
        centredText(QStringLiteral("Bu kilit için henüz bir kurtarma kodu üretilmemiş, bu yüzden "
                                   "uygulama içinden PIN sıfırlanamıyor."),
                    content));
    column->addWidget(centredHint(
        QStringLiteral("PIN'inizi sıfırlamak için %1 adresine e-posta gönderin.").arg(kSupportMail),
        content));
    column->addStretch();
    return content;
}

QWidget* PinRecoveryScreen::buildCodePage()
{
    auto* content = new QWidget;
    QVBoxLayout* column = centredColumn(content, 12);
    column->addWidget(wrappedLabel(
        QStringLiteral("PIN belirlerken size gösterilen kurtarma kodunu girin."), content));
    m_code = addLabelledLine(column, content, QStringLiteral("Kurtarma kodu"), "recoveryCodeField");
    m_code->setPlaceholderText(QStringLiteral("ör. K7PM-3XQA-9TZC"));
    // Typed in capitals, as the code is shown.
    connect(m_code, &QLineEdit::textEdited, this, [this](const QString& text) {
        // setText moves the cursor to the end, so its place is kept and put back; otherwise a
        // letter typed in the middle would send the cursor away. setText does not emit textEdited,
        // so the handler does not call itself.
        const int cursor = m_code->cursorPosition();
        m_code->setText(text.toUpper());
        m_code->setCursorPosition(cursor);
    });
    connect(m_code, &QLineEdit::returnPressed, this, &PinRecoveryScreen::verifyCode);
    m_codeMessage = FormErrors::message("codeMessage", content, true, {}, 0);
    column->addWidget(m_codeMessage);
    m_continue = variantButton(QStringLiteral("continueButton"), QStringLiteral("filled"), content,
                               QStringLiteral("Devam Et"));
    connect(m_continue, &QPushButton::clicked, this, &PinRecoveryScreen::verifyCode);
    column->addWidget(m_continue);
    column->addSpacing(8);
    addDivider(column, content, kDividerGrey);
    column->addWidget(centredHint(QStringLiteral("Kurtarma kodunuzu da kaybettiyseniz %1 adresine "
                                                 "e-posta ile destek isteyin.")
                                      .arg(kSupportMail),
                                  content));
    column->addStretch();
    return content;
}

QWidget* PinRecoveryScreen::buildNewPinPage()
{
    auto* content = new QWidget;
    QVBoxLayout* column = centredColumn(content, 12);
    column->addWidget(
        wrappedLabel(QStringLiteral("Kod doğrulandı. Yeni bir PIN belirleyin."), content));
    m_newPin = PinFields::field(QStringLiteral("newPinField"), QStringLiteral("Yeni PIN"), content);
    m_newPinAgain = PinFields::field(QStringLiteral("newPinAgainField"),
                                     QStringLiteral("Yeni PIN (tekrar)"), content);
    column->addWidget(m_newPin);
    column->addWidget(m_newPinAgain);
    // Return saves from the repeat field, the last one to be filled in.
    connect(m_newPinAgain, &QLineEdit::returnPressed, this, &PinRecoveryScreen::setNewPin);
    m_pinMessage = FormErrors::message("pinMessage", content, true, {}, 0);
    column->addWidget(m_pinMessage);
    auto* save = variantButton(QStringLiteral("savePinButton"), QStringLiteral("filled"), content,
                               QStringLiteral("PIN'i Kaydet"));
    connect(save, &QPushButton::clicked, this, &PinRecoveryScreen::setNewPin);
    column->addWidget(save);
    column->addStretch();
    return content;
}

QString PinRecoveryScreen::message() const
{
    // The same choice as in setMessage, so that a message is read from the line it was written to.
    QLabel* line = m_codeVerified ? m_pinMessage : m_codeMessage;
    // isHidden tells whether the line itself was hidden. isVisible would also be false while the
    // window is not shown, and would lose a message that is set.
    return line->isHidden() ? QString() : line->text();
}

void PinRecoveryScreen::setMessage(const QString& text)
{
    QLabel* line = m_codeVerified ? m_pinMessage : m_codeMessage;
    line->setText(text);
    line->setVisible(!text.isEmpty());
}

void PinRecoveryScreen::load()
{
    // Taken before the service call: if the screen is deleted meanwhile, this pointer becomes
    // null, and no member is touched until it has been tested.
    QPointer<QWidget> self(this);
    const bool hasCode = AppLockService::hasRecoveryCode();
    // The window kept in the tray meanwhile still gets its page, not a spinner for good.
    if (!isStillPlaced(self)) {
        return;
    }
    m_loaded = true;
    m_pages->setCurrentWidget(hasCode ? m_codePage : m_noCodePage);
    if (hasCode) {
        m_code->setFocus();
    }
}

// Works in two steps. This part marks the screen busy and returns to the event loop; the timer's
// part asks the service, restores the button and then either shows the error or opens the new-PIN
// page.
void PinRecoveryScreen::verifyCode()
{
    // Return in the field calls this too, and disabling the button does not stop that, so
    // m_checking is what keeps a second check from being queued. A code of blanks alone is ignored
    // without a message.
    if (m_checking || m_code->text().trimmed().isEmpty()) {
        return;
    }
    m_checking = true;
    setMessage(QString());
    m_continue->setEnabled(false);
    m_continue->setText(QStringLiteral("Kontrol ediliyor..."));
    QPointer<QWidget> self(this);
    // The button's busy text is drawn before the check takes its moment.
    QTimer::singleShot(0, this, [this, self] {
        // The text is read when the timer fires, not when the button was pressed.
        const bool ok = AppLockService::verifyRecoveryCode(m_code->text());
        // Only a page taken away drops the answer: hidden in the tray, its button comes back.
        if (!isStillPlaced(self)) {
            return;
        }
        // Restored before the answer is looked at, so a wrong code leaves the page ready for
        // another try.
        m_checking = false;
        m_continue->setEnabled(true);
        m_continue->setText(QStringLiteral("Devam Et"));
        if (!ok) {
            setMessage(QStringLiteral("Kurtarma kodu yanlış."));
            return;
        }
        // From here on message and setMessage use the new-PIN page's line.
        m_codeVerified = true;
        m_pages->setCurrentWidget(m_newPinPage);
        m_newPin->setFocus();
    });
}

void PinRecoveryScreen::setNewPin()
{
    const QString pin = m_newPin->text();
    const QString problem = PinFields::newPinProblem(pin, m_newPinAgain->text());
    // Also called with an empty problem, which hides the message of an earlier attempt.
    setMessage(problem);
    if (!problem.isEmpty()) {
        return;
    }
    // The code is kept in no member, only passed on to the dialog. done comes last, since whoever
    // receives it may take this screen away.
    const QString code = AppLockService::setPin(pin);
    RecoveryCodeDialog::showCode(code, this);
    emit done();
}
