#include "screens/shell/pin_recovery_screen.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "screens/shell/recovery_code_dialog.h"
#include "services/app_lock_service.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "widgets/busy_spinner.h"
#include "widgets/page_stack.h"
#include "widgets/still_shown.h"

namespace {

constexpr int kContentWidth = 360;

QLabel* wrapped(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QLabel* grey(const QString& text, QWidget* parent)
{
    QLabel* label = wrapped(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: #757575; font-size: 12px;"));
    return label;
}

QLabel* errorLine(const QString& name, QWidget* parent)
{
    QLabel* label = wrapped(QString(), parent);
    label->setObjectName(name);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::current().scheme.error.name()));
    label->hide();
    return label;
}

QLineEdit* pinField(const QString& name, const QString& placeholder, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setPlaceholderText(placeholder);
    field->setEchoMode(QLineEdit::Password);
    field->setMaxLength(4);
    field->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), field));
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    return field;
}

// A page whose content is centred and at most kContentWidth wide.
QWidget* centred(QWidget* content)
{
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    content->setMaximumWidth(kContentWidth);
    layout->addStretch();
    layout->addWidget(content, 1);
    layout->addStretch();
    return page;
}

}  // namespace

PinRecoveryScreen::PinRecoveryScreen(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pinRecoveryScreen"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(8, 8, 16, 8);
    auto* back = new QToolButton(this);
    back->setObjectName(QStringLiteral("backButton"));
    back->setIcon(MaterialIcons::icon(QStringLiteral("arrow_back"), palette().text().color()));
    back->setAutoRaise(true);
    connect(back, &QToolButton::clicked, this, [this] {
        if (PageStack* stack = PageStack::of(this)) {
            stack->closePage(this);
        }
    });
    auto* title = new QLabel(QStringLiteral("PIN Kurtarma"), this);
    title->setObjectName(QStringLiteral("screenTitle"));
    title->setFont(AppTheme::current().appBarTitle());
    bar->addWidget(back);
    bar->addWidget(title, 1);
    layout->addLayout(bar);

    m_pages = new QStackedWidget(this);
    m_pages->setObjectName(QStringLiteral("recoveryPages"));
    layout->addWidget(m_pages, 1);

    auto* spinnerPage = new QWidget;
    auto* spinnerLayout = new QVBoxLayout(spinnerPage);
    m_spinner = new BusySpinner(36, spinnerPage);
    spinnerLayout->addWidget(m_spinner, 0, Qt::AlignCenter);
    m_pages->addWidget(spinnerPage);
    m_noCodePage = centred(buildNoCodePage());
    m_codePage = centred(buildCodePage());
    m_newPinPage = centred(buildNewPinPage());
    m_pages->addWidget(m_noCodePage);
    m_pages->addWidget(m_codePage);
    m_pages->addWidget(m_newPinPage);

    QTimer::singleShot(0, this, &PinRecoveryScreen::load);
}

QWidget* PinRecoveryScreen::buildNoCodePage()
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("noRecoveryCode"));
    auto* column = new QVBoxLayout(content);
    column->setSpacing(14);
    column->addStretch();
    auto* icon = new QLabel(content);
    icon->setPixmap(MaterialIcons::pixmap(QStringLiteral("info_outline"),
                                          AppTheme::current().scheme.primary, 48));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    QLabel* text = wrapped(
        QStringLiteral("Bu kilit için henüz bir kurtarma kodu üretilmemiş, bu yüzden uygulama "
                       "içinden PIN sıfırlanamıyor."),
        content);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addWidget(grey(
        QStringLiteral("PIN'inizi sıfırlamak için %1 adresine e-posta gönderin.").arg(kSupportMail),
        content));
    column->addStretch();
    return content;
}

QWidget* PinRecoveryScreen::buildCodePage()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setSpacing(12);
    column->addStretch();
    column->addWidget(
        wrapped(QStringLiteral("PIN belirlerken size gösterilen kurtarma kodunu girin."), content));
    column->addWidget(new QLabel(QStringLiteral("Kurtarma kodu"), content));
    m_code = new QLineEdit(content);
    m_code->setObjectName(QStringLiteral("recoveryCodeField"));
    m_code->setPlaceholderText(QStringLiteral("ör. K7PM-3XQA-9TZC"));
    // Typed in capitals, as the code is shown.
    connect(m_code, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int cursor = m_code->cursorPosition();
        m_code->setText(text.toUpper());
        m_code->setCursorPosition(cursor);
    });
    connect(m_code, &QLineEdit::returnPressed, this, &PinRecoveryScreen::verifyCode);
    column->addWidget(m_code);
    m_codeMessage = errorLine(QStringLiteral("codeMessage"), content);
    column->addWidget(m_codeMessage);
    m_continue = new QPushButton(QStringLiteral("Devam Et"), content);
    m_continue->setObjectName(QStringLiteral("continueButton"));
    m_continue->setProperty("variant", QStringLiteral("filled"));
    connect(m_continue, &QPushButton::clicked, this, &PinRecoveryScreen::verifyCode);
    column->addWidget(m_continue);
    auto* divider = new QFrame(content);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #E0E0E0;"));
    column->addSpacing(8);
    column->addWidget(divider);
    column->addWidget(grey(QStringLiteral("Kurtarma kodunuzu da kaybettiyseniz %1 adresine "
                                          "e-posta ile destek isteyin.")
                               .arg(kSupportMail),
                           content));
    column->addStretch();
    return content;
}

QWidget* PinRecoveryScreen::buildNewPinPage()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setSpacing(12);
    column->addStretch();
    column->addWidget(wrapped(QStringLiteral("Kod doğrulandı. Yeni bir PIN belirleyin."), content));
    m_newPin = pinField(QStringLiteral("newPinField"), QStringLiteral("Yeni PIN"), content);
    m_newPinAgain =
        pinField(QStringLiteral("newPinAgainField"), QStringLiteral("Yeni PIN (tekrar)"), content);
    column->addWidget(m_newPin);
    column->addWidget(m_newPinAgain);
    connect(m_newPinAgain, &QLineEdit::returnPressed, this, &PinRecoveryScreen::setNewPin);
    m_pinMessage = errorLine(QStringLiteral("pinMessage"), content);
    column->addWidget(m_pinMessage);
    auto* save = new QPushButton(QStringLiteral("PIN'i Kaydet"), content);
    save->setObjectName(QStringLiteral("savePinButton"));
    save->setProperty("variant", QStringLiteral("filled"));
    connect(save, &QPushButton::clicked, this, &PinRecoveryScreen::setNewPin);
    column->addWidget(save);
    column->addStretch();
    return content;
}

QString PinRecoveryScreen::message() const
{
    QLabel* line = m_codeVerified ? m_pinMessage : m_codeMessage;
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
    QPointer<QWidget> self(this);
    const bool hasCode = AppLockService::hasRecoveryCode();
    if (!isStillShown(self)) {
        return;
    }
    m_loaded = true;
    m_pages->setCurrentWidget(hasCode ? m_codePage : m_noCodePage);
    if (hasCode) {
        m_code->setFocus();
    }
}

void PinRecoveryScreen::verifyCode()
{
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
        const bool ok = AppLockService::verifyRecoveryCode(m_code->text());
        if (!isStillShown(self)) {
            return;
        }
        m_checking = false;
        m_continue->setEnabled(true);
        m_continue->setText(QStringLiteral("Devam Et"));
        if (!ok) {
            setMessage(QStringLiteral("Kurtarma kodu yanlış."));
            return;
        }
        m_codeVerified = true;
        m_pages->setCurrentWidget(m_newPinPage);
        m_newPin->setFocus();
    });
}

void PinRecoveryScreen::setNewPin()
{
    const QString pin = m_newPin->text();
    if (pin.size() != 4) {
        setMessage(QStringLiteral("PIN 4 haneli olmalı"));
        return;
    }
    if (pin != m_newPinAgain->text()) {
        setMessage(QStringLiteral("PIN'ler eşleşmiyor"));
        return;
    }
    setMessage(QString());
    const QString code = AppLockService::setPin(pin);
    RecoveryCodeDialog::showCode(code, this);
    emit done();
}
