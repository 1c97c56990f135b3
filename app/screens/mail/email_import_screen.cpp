/*
 * Connects a mailbox over IMAP, checks it for new attachments and passes the saved files on to the
 * import confirmation. The widgets are built once; after that the coroutines change the member
 * state and refresh() redraws from it, showing either the connection form or the account card.
 * load() is the place where the stored account enters that state, so connecting and removing both
 * end with it. Each coroutine that touches the page after a wait first checks a QPointer, because
 * the page may be closed meanwhile.
 */
#include "screens/mail/email_import_screen.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "operations/mail_operations.h"
#include "providers/app_state.h"
#include "screens/documents/document_import.h"
#include "screens/mail/mail_form.h"
#include "services/import_service.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "theme/material_shades.h"
#include "utils/clock.h"
#include "utils/friendly_error.h"
#include "utils/turkish_format.h"
#include "widgets/divider_line.h"
#include "widgets/captioned_line.h"
#include "widgets/hint_label.h"
#include "widgets/busy_spinner.h"
#include "widgets/progress_dialog.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/text_notifier.h"
#include "widgets/variant_button.h"
#include "widgets/write_feedback.h"

namespace {

const QString kHelp = QStringLiteral(
    "Google Hesabı → Güvenlik → 2 Adımlı Doğrulama açık olmalı → \"Uygulama Şifreleri\" "
    "bölümünden yeni bir şifre üret ve buraya gir (normal Gmail şifren burada ÇALIŞMAZ). "
    "Kurumsal bir e-posta kullanıyorsan IT ekibinden IMAP sunucu/port bilgisini iste.");

}  // namespace

EmailImportScreen::EmailImportScreen(AppState& state, QWidget* parent)
    : MailPage(QStringLiteral("E-posta"),
               QStringLiteral("Gelen kutusundan otomatik belge yakalama"), "emailLoading", parent),
      m_state(state)
{
    setObjectName(QStringLiteral("emailImportScreen"));
    m_column.scroll->setObjectName(QStringLiteral("emailContent"));
    // The widgets must exist before refresh(), which writes to them without null checks, and
    // before the first load fills them.
    buildContent(m_column.page, m_column.layout);
    refresh();
    loadWhenShown();
}

void EmailImportScreen::buildContent(QWidget* page, QVBoxLayout* column)
{
    column->addWidget(MailForm::heading(QStringLiteral("Otomatik Belge Yakalama"), page));
    column->addWidget(hintLabel(
        QStringLiteral("Şirketin ortak e-posta kutusunu (ör. belge@firmaniz.com) bağla — gelen "
                       "PDF/resim ekleri otomatik olarak belge onay ekranına düşer, sen sadece "
                       "kişiyi/türü onaylarsın."),
        page));
    m_form = buildForm(page);
    m_card = buildAccountCard(page);
    // The form and the card both stay in the column; refresh() shows one and hides the other by
    // m_configured.
    column->addWidget(m_form);
    column->addWidget(m_card);

    addDivider(column, page, kDividerGrey);
    column->addWidget(MailForm::heading(QStringLiteral("Hızlı Erişim"), page));
    column->addWidget(hintLabel(
        QStringLiteral("Kendi web e-postana (Gmail, Outlook) tek tıkla git — hiçbir şifre buraya "
                       "girilmez, sadece tarayıcıda açılır."),
        page));
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    m_webmail = addCaptionedLine(row, page, "webmailField", QStringLiteral("Web e-posta adresi"),
                                 QStringLiteral("ör. https://mail.google.com"), 1);
    m_openWebmail = namedButton(
        QStringLiteral("openWebmailButton"), page, QStringLiteral("Aç"),
        MaterialIcons::icon(QStringLiteral("open_in_new"), palette().text().color(), 18));
    m_openWebmail->setEnabled(false);
    row->addWidget(m_openWebmail, 0, Qt::AlignBottom);
    column->addLayout(row);
    // The button follows the field's text, also when load() fills the field from code, since
    // setText emits textChanged too. An address of blanks only keeps it disabled.
    connect(m_webmail, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_openWebmail->setEnabled(!text.trimmed().isEmpty()); });
    // Enter only stores the address; opening the page takes the button.
    connect(m_webmail, &QLineEdit::returnPressed, this,
            [this] { MailOperations::storeWebmailUrl(m_webmail->text()); });
    connect(m_openWebmail, &QPushButton::clicked, this, [this] { openWebmail(); });
    column->addStretch();
}

QWidget* EmailImportScreen::buildForm(QWidget* parent)
{
    QVBoxLayout* column = MailForm::addCard(parent, "emailForm", 10);
    QWidget* card = column->parentWidget();
    auto* serverRow = new QHBoxLayout;
    serverRow->setSpacing(10);
    m_host = addCaptionedLine(serverRow, card, "hostField", QStringLiteral("IMAP sunucusu"),
                              QStringLiteral("imap.gmail.com"), 2);
    m_port = addCaptionedLine(serverRow, card, "portField", QStringLiteral("Port"), {}, 1);
    m_port->setText(QString::number(MailOperations::kImapPort));
    m_port->setInputMethodHints(Qt::ImhDigitsOnly);
    column->addLayout(serverRow);
    m_ssl = new QCheckBox(QStringLiteral("SSL/TLS kullan"), card);
    m_ssl->setObjectName(QStringLiteral("sslSwitch"));
    m_ssl->setChecked(true);
    column->addWidget(m_ssl);
    m_username = addCaptionedLine(column, card, "usernameField",
                                  QStringLiteral("Kullanıcı adı (e-posta)"), {});
    m_password = addCaptionedLine(column, card, "passwordField",
                                  QStringLiteral("Şifre / uygulama şifresi"), {});
    m_password->setEchoMode(QLineEdit::Password);
    MailForm::addHelpToggle(column, card, kHelp);

    m_connect = MailForm::mainButton(QStringLiteral("Bağlan ve Kaydet"), card, "connectButton");
    // The spinner lies over the button, whose text refresh() empties while busy so that the two do
    // not overlap.
    m_connectSpinner = BusySpinner::over(m_connect, 20, QStringLiteral("connectSpinner"));
    column->addWidget(m_connect);
    connect(m_connect, &QPushButton::clicked, this, [this] { connectAndSave(); });
    // Enter goes through the button's click() rather than calling connectAndSave() directly:
    // click() does nothing on a disabled button, so Enter cannot start a second connection while
    // one is running.
    connect(m_password, &QLineEdit::returnPressed, m_connect, &QPushButton::click);
    return card;
}

QWidget* EmailImportScreen::buildAccountCard(QWidget* parent)
{
    QVBoxLayout* column = MailForm::addCard(parent, "emailAccountCard", 6);
    QWidget* card = column->parentWidget();
    auto* top = new QHBoxLayout;
    top->setSpacing(10);
    auto* check = new QLabel(card);
    check->setPixmap(
        MaterialIcons::icon(QStringLiteral("check_circle"), Shade::green800, 28).pixmap(28, 28));
    top->addWidget(check);
    m_cardUser = namedLabel(QStringLiteral("accountUser"), AppTheme::current().font(15, 700), card);
    m_cardUser->setTextInteractionFlags(Qt::TextSelectableByMouse);
    top->addWidget(m_cardUser, 1);
    column->addLayout(top);
    m_cardServer = hintLabel(QString(), card, QStringLiteral("accountServer"));
    column->addWidget(m_cardServer);
    m_cardStatus = wrappedLabel(QString(), card, QStringLiteral("accountStatus"));
    column->addWidget(m_cardStatus);
    m_cardUnreadable = wrappedLabel(QString(), card, QStringLiteral("unreadableMail"));
    // The label's palette is copied, changed and set back, so the error colour applies to this
    // label and leaves its other colours alone.
    QPalette warning = m_cardUnreadable->palette();
    warning.setColor(QPalette::WindowText, AppTheme::current().scheme.error);
    m_cardUnreadable->setPalette(warning);
    m_cardUnreadable->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(m_cardUnreadable);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    m_check = variantButton(
        QStringLiteral("checkButton"), QStringLiteral("filled"), card,
        QStringLiteral("Yeni E-postaları Kontrol Et"),
        MaterialIcons::icon(QStringLiteral("refresh"), AppTheme::current().scheme.onPrimary, 18));
    m_remove =
        namedButton(QStringLiteral("removeButton"), card, QStringLiteral("Bağlantıyı Kaldır"));
    buttons->addWidget(m_check);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    column->addLayout(buttons);
    connect(m_check, &QPushButton::clicked, this, [this] { checkNow(); });
    connect(m_remove, &QPushButton::clicked, this, [this] { removeAccount(); });
    return card;
}

void EmailImportScreen::setBusy(bool busy)
{
    // The flag and the redraw go together here. It covers connecting as well as checking, so
    // either one disables the connect, check and remove buttons.
    m_busy = busy;
    refresh();
}

void EmailImportScreen::refresh()
{
    showPages();
    m_form->setVisible(!m_configured);
    m_card->setVisible(m_configured);
    m_connect->setEnabled(!m_busy);
    m_connect->setText(m_busy ? QString() : QStringLiteral("Bağlan ve Kaydet"));
    m_connectSpinner->setVisible(m_busy);
    m_check->setEnabled(!m_busy);
    m_remove->setEnabled(!m_busy);
    // Without an account the two labels keep their old texts.
    if (m_account) {
        m_cardUser->setText(m_account->username);
        m_cardServer->setText(m_account->host + u':' + QString::number(m_account->port));
    }
    // m_lastCheck is set by checkNow() alone and is not stored, so a newly opened page says "Henüz
    // kontrol edilmedi" until the button is used, even if connecting has already imported files.
    if (!m_lastCheck) {
        m_cardStatus->setText(QStringLiteral("Henüz kontrol edilmedi"));
    } else {
        m_cardStatus->setText(QStringLiteral("Son kontrol: ") +
                              TurkishFormat::formatBriefDateTime(*m_lastCheck) +
                              QStringLiteral(" · ") + QString::number(m_lastCount) +
                              QStringLiteral(" belge bulundu"));
    }
    m_cardUnreadable->setText(
        m_unreadable.isEmpty() ? QString() : EmailImportService::unreadableText(m_unreadable));
    m_cardUnreadable->setVisible(!m_unreadable.isEmpty());
}

bool EmailImportScreen::showUnreadable(const QStringList& names)
{
    // The list is replaced and redrawn even when the new one is empty, which is how the warning of
    // an earlier import leaves the card.
    m_unreadable = names;
    refresh();
    if (names.isEmpty()) {
        return false;
    }
    SnackBar::show(this, EmailImportService::unreadableText(names));
    return true;
}

QCoro::Task<> EmailImportScreen::load()
{
    const QPointer<QWidget> self(this);
    MailOperations::Mailbox mailbox;
    // A failed read leaves mailbox at its defaults, and the code below still runs with them: the
    // failure is reported, m_loading is cleared and the page is redrawn instead of staying on its
    // loading view.
    try {
        mailbox = co_await MailOperations::loadMailbox();
    } catch (...) {
        MailForm::showReadFailure(self.data(), std::current_exception());
    }
    // The wait may outlive the page, so no member may be touched before this test.
    if (!self) {
        co_return;
    }
    m_configured = mailbox.configured;
    m_account = mailbox.account;
    m_webmail->setText(mailbox.webmailUrl);
    m_loading = false;
    refresh();
}

QCoro::Task<> EmailImportScreen::connectAndSave()
{
    MailOperations::MailboxInput input;
    input.host = m_host->text().trimmed();
    input.username = m_username->text().trimmed();
    input.port = MailOperations::portFrom(m_port->text(), MailOperations::kImapPort);
    input.useSsl = m_ssl->isChecked();
    // The password is taken as typed, while the host and the user name are trimmed; blanks may
    // belong to a password.
    input.password = m_password->text();
    if (input.host.isEmpty() || input.username.isEmpty() || input.password.isEmpty()) {
        SnackBar::show(this, QStringLiteral("Sunucu, kullanıcı adı ve şifre zorunlu"));
        co_return;
    }
    const QPointer<QWidget> self(this);
    // Set before the first wait, so the buttons are already disabled when control returns to the
    // event loop.
    setBusy(true);
    EmailFetchResult result;
    // Failure arrives in two ways, as an error inside the result or as an exception. Both end as
    // one text, so the code after the wait has a single case to handle.
    std::optional<QString> failure;
    try {
        result = co_await MailOperations::connectMailbox(std::move(input));
        if (result.error) {
            failure = MailForm::notConnected(*result.error);
        }
    } catch (...) {
        failure = MailForm::failureText(std::current_exception());
    }
    if (!isStillShown(self)) {
        co_return;
    }
    // The busy state ends before the outcome is looked at, so a failure leaves the form usable,
    // with the typed values and the password still in it for another try.
    setBusy(false);
    if (failure) {
        SnackBar::show(this, *failure);
        co_return;
    }
    m_password->clear();
    // Only one snack bar message is shown: unreadable messages take the place of the success text.
    if (!showUnreadable(result.unreadable)) {
        SnackBar::show(this, QStringLiteral("Hesap bağlandı ve kaydedildi"));
    }
    // Reading the stored account back switches the page from the form to the card. This is another
    // wait, so the page is tested again before the confirmation opens with the files already
    // imported.
    co_await load();
    if (isStillShown(self) && !result.savedPaths.isEmpty()) {
        co_await openConfirmScreen(result.savedPaths);
    }
}

QCoro::Task<> EmailImportScreen::checkNow()
{
    const QPointer<QWidget> self(this);
    setBusy(true);
    auto* message = new TextNotifier(QStringLiteral("Bağlanılıyor..."));
    // The status callback may be called after the notifier is deleted below; the QPointer is null
    // by then and the text is dropped.
    const QPointer<TextNotifier> notifier(message);
    // Held by a QPointer because the dialog can be destroyed during the wait, for instance along
    // with its window.
    QPointer<ProgressDialog> dialog = new ProgressDialog(message, window());
    dialog->setObjectName(QStringLiteral("emailCheckProgress"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    // Named before the wait: GCC 12 mishandles a capturing lambda made inside a co_await.
    const EmailImportService::StatusCallback onStatus = [notifier](const QString& text) {
        if (notifier) {
            notifier->setText(text);
        }
    };
    EmailFetchResult result;
    try {
        result = co_await MailOperations::checkMailbox(onStatus);
    } catch (...) {
        // An exception is turned into a result with an error and no paths, so both kinds of
        // failure take the same way through the rest.
        result = EmailFetchResult{{}, friendlyError(std::current_exception())};
    }
    // The dialog cannot be dismissed by hand: it goes even when the screen went meanwhile.
    if (dialog) {
        dialog->finish();
    }
    // Nothing else here deletes the notifier, so this must be reached before the early return
    // below. It comes after finish() because the dialog was given the same pointer.
    delete message;
    if (!isStillShown(self)) {
        co_return;
    }
    setBusy(false);
    m_lastCheck = QDateTime::fromMSecsSinceEpoch(Clock::nowMs());
    // A failed check also renews the time and counts as 0 documents. With three saved files the
    // card reads "3 belge bulundu".
    m_lastCount = result.error ? 0 : int(result.savedPaths.size());
    refresh();
    if (result.error) {
        SnackBar::show(this, friendlyError(*result.error));
    } else if (!showUnreadable(result.unreadable) && result.savedPaths.isEmpty()) {
        SnackBar::show(this, QStringLiteral("Yeni belge yok"));
    }
    // Files can be saved although some messages were unreadable, so this test stands apart from
    // the messages above.
    if (!result.error && !result.savedPaths.isEmpty()) {
        co_await openConfirmScreen(result.savedPaths);
    }
}

QCoro::Task<> EmailImportScreen::openConfirmScreen(QStringList paths)
{
    // Named before the wait: GCC 12 mishandles capturing lambdas made inside a co_await.
    const DocumentImport::Reading reading{.firstText = QStringLiteral("Belgeler okunuyor..."),
                                          .read =
                                              [paths](ImportService::Progress onProgress) {
                                                  return MailOperations::readAttachments(
                                                      paths, std::move(onProgress));
                                              },
                                          .persons = [this] { return m_state.employees(); },
                                          .dialogName = QStringLiteral("emailReadProgress")};
    co_await DocumentImport::readThenConfirm(this, &m_state, reading);
}

QCoro::Task<> EmailImportScreen::removeAccount()
{
    // Not a coroutine itself: it returns the task of confirmRemoval, which gets the removal and
    // load() as two separate steps. load() is what brings the form back once no account is stored.
    return MailForm::confirmRemoval(
        this,
        QStringLiteral("Kayıtlı sunucu bilgisi ve şifre bu bilgisayardan silinecek. Şirketin "
                       "e-posta kutusuna hiçbir şey olmaz."),
        [] { return MailOperations::removeMailbox(); }, [this] { return load(); });
}

QCoro::Task<> EmailImportScreen::openWebmail()
{
    // The address goes over as it stands in the field, untrimmed.
    co_await awaitDone(this, MailOperations::openWebmail(m_webmail->text()));
}
