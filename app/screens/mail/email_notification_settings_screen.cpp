/*
 * Edits the SMTP account used to notify customers and the switch that turns those mails on. As a
 * page it works from a few state members: the coroutines change them and refresh() redraws the
 * switch, the card title and the buttons. load() fills the members and the form from what is
 * stored, and runs again after a successful save and as the last step handed to the removal.
 * Unlike the account, the switch is stored at once when clicked, without the save button.
 */
#include "screens/mail/email_notification_settings_screen.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "operations/mail_operations.h"
#include "screens/mail/mail_form.h"
#include "utils/friendly_error.h"
#include "widgets/edge_layout.h"
#include "widgets/captioned_line.h"
#include "widgets/hint_label.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/variant_button.h"

namespace {

// Serves both as the hint and as the starting text of the host field; load() overwrites the text
// when an account is stored.
const QString kPublicSmtp = QStringLiteral("smtp.gmail.com");
const QString kHelp = QStringLiteral(
    "Google Hesabı → Güvenlik → 2 Adımlı Doğrulama açık olmalı → \"Uygulama Şifreleri\" "
    "bölümünden yeni bir şifre üret ve buraya gir (normal Gmail şifren burada ÇALIŞMAZ). "
    "Kurumsal bir e-posta kullanıyorsan IT ekibinden SMTP sunucu/port bilgisini iste (port 465, "
    "doğrudan SSL olmalı).");

}  // namespace

EmailNotificationSettingsScreen::EmailNotificationSettingsScreen(QWidget* parent)
    : MailPage(QStringLiteral("E-posta Bildirimleri"),
               QStringLiteral("Servis tamamlanınca müşteriye otomatik bilgilendirme"),
               "notificationsLoading", parent)
{
    setObjectName(QStringLiteral("emailNotificationSettingsScreen"));
    buildContent(m_column.page, m_column.layout);
    // refresh() writes to the widgets without null checks, so it must follow buildContent().
    refresh();
    loadWhenShown();
}

void EmailNotificationSettingsScreen::buildContent(QWidget* page, QVBoxLayout* column)
{
    column->addWidget(hintLabel(
        QStringLiteral("Bir teknik servis talebi \"Tamamla ve Faturala\" ile kapatıldığında, "
                       "müşterinin kayıtlı bir e-postası varsa kendisine kısa bir bilgilendirme "
                       "(servis no, tarih, toplam tutar) otomatik gönderilir."),
        page));

    m_switchBox = new QWidget(page);
    QVBoxLayout* switchColumn = edgeColumn(m_switchBox, 2);
    m_switch = new QCheckBox(QStringLiteral("Otomatik bilgilendirme"), m_switchBox);
    m_switch->setObjectName(QStringLiteral("customerMailSwitch"));
    m_switchText = hintLabel(QString(), m_switchBox, QStringLiteral("customerMailText"));
    switchColumn->addWidget(m_switch);
    switchColumn->addWidget(m_switchText);
    column->addWidget(m_switchBox);
    // clicked, not toggled: setChecked() in refresh() emits toggled but not clicked. With toggled,
    // redrawing the page after a load could write the setting back to the store.
    connect(m_switch, &QCheckBox::clicked, this, [this](bool on) { setCustomerMail(on); });

    QVBoxLayout* form = MailForm::addCard(page, "smtpCard", 10);
    QWidget* card = form->parentWidget();
    m_cardTitle = MailForm::heading(QString(), card, QStringLiteral("smtpCardTitle"));
    form->addWidget(m_cardTitle);
    auto* serverRow = new QHBoxLayout;
    serverRow->setSpacing(10);
    m_host = addCaptionedLine(serverRow, card, "smtpHostField", QStringLiteral("SMTP sunucusu"),
                              kPublicSmtp, 2);
    m_host->setText(kPublicSmtp);
    m_port = addCaptionedLine(serverRow, card, "smtpPortField", QStringLiteral("Port"), {}, 1);
    m_port->setText(QString::number(MailOperations::kSmtpPort));
    m_port->setInputMethodHints(Qt::ImhDigitsOnly);
    form->addLayout(serverRow);
    m_username = addCaptionedLine(form, card, "smtpUsernameField",
                                  QStringLiteral("Kullanıcı adı (e-posta)"), {});
    m_from = addCaptionedLine(form, card, "smtpFromField",
                              QStringLiteral("Gönderen adresi (opsiyonel)"), {});
    form->addWidget(hintLabel(QStringLiteral("Boşsa kullanıcı adı kullanılır"), card));
    m_password = addCaptionedLine(form, card, "smtpPasswordField",
                                  QStringLiteral("Şifre / uygulama şifresi"), {});
    m_password->setEchoMode(QLineEdit::Password);
    MailForm::addHelpToggle(form, card, kHelp);
    m_save = MailForm::mainButton(QString(), card, "saveTestButton");
    form->addWidget(m_save);
    m_remove =
        namedButton(QStringLiteral("smtpRemoveButton"), card, QStringLiteral("Bağlantıyı Kaldır"));
    form->addWidget(m_remove);
    connect(m_save, &QPushButton::clicked, this, [this] { saveAndTest(); });
    // Going through click() makes Enter obey the button's enabled state, so it does nothing while
    // a test is running.
    connect(m_password, &QLineEdit::returnPressed, m_save, &QPushButton::click);
    connect(m_remove, &QPushButton::clicked, this, [this] { removeAccount(); });
    column->addWidget(card);
    column->addStretch();
}

void EmailNotificationSettingsScreen::refresh()
{
    showPages();
    // The switch is offered only with a stored connection, so its "off" text can say that the
    // connection is saved.
    m_switchBox->setVisible(m_configured);
    m_switch->setChecked(m_customerMailOn);
    m_switchText->setText(
        m_customerMailOn ? QStringLiteral("Açık — uygun servis tamamlanınca e-posta gider")
                         : QStringLiteral("Kapalı — bağlantı kayıtlı ama e-posta gönderilmiyor"));
    // The form stays visible with a stored account, unlike the switch and the remove button; only
    // its title changes, as the same fields then update the connection.
    m_cardTitle->setText(m_configured ? QStringLiteral("Bağlantıyı Güncelle")
                                      : QStringLiteral("SMTP Bağlantısı"));
    m_save->setText(m_busy ? QStringLiteral("Test ediliyor...")
                           : QStringLiteral("Kaydet ve Test Et"));
    m_save->setEnabled(!m_busy);
    m_remove->setVisible(m_configured);
    m_remove->setEnabled(!m_busy);
}

QCoro::Task<> EmailNotificationSettingsScreen::load()
{
    const QPointer<QWidget> self(this);
    MailOperations::Notifications stored;
    // When the read fails, stored keeps its defaults and the page is still redrawn from them after
    // the failure has been reported, so it does not stay on its loading view.
    try {
        stored = co_await MailOperations::loadNotifications();
    } catch (...) {
        MailForm::showReadFailure(self.data(), std::current_exception());
    }
    // The page may be gone after the wait; members are touched only past this test.
    if (!self) {
        co_return;
    }
    // Without a stored account the fields are left alone. After a removal they therefore still
    // show the former server and user name. The password is not among the values filled in here.
    if (stored.account) {
        m_host->setText(stored.account->host);
        m_port->setText(QString::number(stored.account->port));
        m_username->setText(stored.account->username);
        m_from->setText(stored.account->fromAddress);
    }
    m_configured = stored.configured;
    m_customerMailOn = stored.customerMailOn;
    m_loading = false;
    refresh();
}

QCoro::Task<> EmailNotificationSettingsScreen::saveAndTest()
{
    MailOperations::NotificationInput input;
    input.host = m_host->text().trimmed();
    input.username = m_username->text().trimmed();
    input.fromAddress = m_from->text().trimmed();
    input.port = MailOperations::portFrom(m_port->text(), MailOperations::kSmtpPort);
    // Taken untrimmed, unlike the other texts, since blanks may be part of a password. It must be
    // typed for each save: an empty field is refused below even when an account is already stored.
    input.password = m_password->text();
    if (input.host.isEmpty() || input.username.isEmpty() || input.password.isEmpty()) {
        SnackBar::show(this, QStringLiteral("Sunucu, kullanıcı adı ve şifre zorunlu"));
        co_return;
    }
    const QPointer<QWidget> self(this);
    // Done before the wait, so the save and remove buttons are disabled by the time other events
    // are handled.
    m_busy = true;
    refresh();
    // The exception is kept as a text and shown only after the page has been tested and the busy
    // state ended.
    std::optional<QString> failure;
    try {
        co_await MailOperations::saveAndTestNotifications(std::move(input));
    } catch (...) {
        failure = MailForm::failureText(std::current_exception());
    }
    if (!isStillShown(self)) {
        co_return;
    }
    m_busy = false;
    refresh();
    // On failure the form keeps what was typed, the password included, so the user can correct one
    // field and try again.
    if (failure) {
        SnackBar::show(this, *failure);
        co_return;
    }
    m_password->clear();
    SnackBar::show(this,
                   QStringLiteral("Bağlantı doğrulandı, kaydedildi ve test e-postası gönderildi"));
    // Reading the account back sets m_configured, which brings up the switch and the remove button
    // after a first save.
    co_await load();
}

QCoro::Task<> EmailNotificationSettingsScreen::setCustomerMail(bool on)
{
    const QPointer<QWidget> self(this);
    try {
        co_await MailOperations::setCustomerMailEnabled(on);
    } catch (...) {
        if (self) {
            SnackBar::show(self.data(), friendlyError(std::current_exception()));
            // The click has already flipped the check box, while m_customerMailOn still has the
            // old value. Redrawing from the member puts the box back to what was stored before.
            refresh();
        }
        co_return;
    }
    if (self) {
        // The member changes only after the write has succeeded, so it does not run ahead of the
        // stored setting. The redraw brings the text under the switch in line.
        m_customerMailOn = on;
        refresh();
    }
}

QCoro::Task<> EmailNotificationSettingsScreen::removeAccount()
{
    // Hands over the removal and the reload as two steps and returns the resulting task without
    // waiting here. load() then finds what is left in the store and hides the switch and the
    // remove button if nothing is configured.
    return MailForm::confirmRemoval(
        this,
        QStringLiteral("Kayıtlı SMTP sunucu bilgisi ve şifre bu bilgisayardan silinecek, otomatik "
                       "bilgilendirme kapanacak."),
        [] { return MailOperations::removeNotifications(); }, [this] { return load(); });
}
