/*
 * Keeps the settings of two mail accounts, the mailbox that attachments are imported from and the
 * outgoing SMTP account, and runs the actions on them. All settings live in the static account
 * services; nothing is held here between calls. The two accounts are proved in opposite orders:
 * connectMailbox() stores first, imports, and puts the former state back on failure, while
 * saveAndTestNotifications() sends a test mail and stores only once that has gone through. Both
 * actions that start an import ask refusedOnClient() first and return its result instead of
 * importing.
 */
#include "operations/mail_operations.h"

#include "operations/client_offers.h"
#include "services/email_account_service.h"
#include "services/smtp_account_service.h"
#include "services/smtp_client.h"
#include "services/url_launch_service.h"

namespace {

const QString kMailboxKey = QStringLiteral("eposta");
const QString kTestSubject = QStringLiteral("Orvanta — test e-postası");
const QString kTestBody = QStringLiteral(
    "Bu, Orvanta müşteri bilgilendirme ayarlarınızın doğru çalıştığını gösteren bir test "
    "e-postasıdır.");

// On a client the confirmation cannot archive, so an import would only move the position.
std::optional<EmailFetchResult> refusedOnClient()
{
    // No value means "go ahead"; a value is the finished result that the caller returns at once.
    if (ClientOffers::offers(kMailboxKey)) {
        return std::nullopt;
    }
    for (const ClientOffers::Entry& entry : ClientOffers::table()) {
        if (entry.key == kMailboxKey) {
            return EmailFetchResult{{}, entry.why};
        }
    }
    // Reached when the table has no entry under the key. It must still be a value: std::nullopt
    // would let the import run.
    return EmailFetchResult{{}, QString()};
}

}  // namespace

int MailOperations::portFrom(const QString& typed, int fallback)
{
    bool ok = false;
    // toInt() clears `ok` for empty or non-numeric text. " 587 " gives 587, while "70000" parses
    // but lies outside the range and gives the fallback.
    const int port = typed.trimmed().toInt(&ok);
    return ok && port >= 1 && port <= 65535 ? port : fallback;
}

QCoro::Task<MailOperations::Mailbox> MailOperations::loadMailbox()
{
    Mailbox mailbox;
    mailbox.account = EmailAccountService::load();
    mailbox.configured = mailbox.account.has_value();
    mailbox.webmailUrl = EmailAccountService::getWebmailUrl();
    co_return mailbox;
}

QCoro::Task<EmailFetchResult> MailOperations::connectMailbox(MailboxInput input)
{
    if (auto refused = refusedOnClient()) {
        co_return *refused;
    }
    // Taken before save() overwrites it, since both failure paths below need the former state.
    const EmailAccountService::Stored before = EmailAccountService::stored();
    // The import is handed no account, only a callback, so the new one has to be in the store
    // before it starts.
    EmailAccountService::save(input.host, input.password, input.port, input.useSsl, input.username);
    // The first import shows no progress texts: the button's spinner is the only sign.
    const EmailImportService::StatusCallback silent;
    EmailFetchResult result;
    try {
        result = co_await EmailImportService::fetchNewAttachments(silent);
    } catch (...) {
        EmailAccountService::restore(before);
        throw;
    }
    // An import can also fail without throwing, by returning a result with an error; that path
    // needs the same way back as the catch above.
    if (result.error) {
        EmailAccountService::restore(before);
    }
    co_return result;
}

QCoro::Task<EmailFetchResult> MailOperations::checkMailbox(
    EmailImportService::StatusCallback onStatus)
{
    if (auto refused = refusedOnClient()) {
        co_return *refused;
    }
    EmailFetchResult result = co_await EmailImportService::fetchNewAttachments(onStatus);
    co_return result;
}

QCoro::Task<> MailOperations::removeMailbox()
{
    EmailAccountService::clear();
    // With nothing to wait for, this co_return is what makes the function a coroutine and so lets
    // it yield a Task.
    co_return;
}

QCoro::Task<QList<SourceDoc>> MailOperations::readAttachments(QStringList paths,
                                                              ImportService::Progress onProgress)
{
    QList<SourceDoc> documents = co_await ImportService::readFromPaths(paths, onProgress);
    co_return documents;
}

QCoro::Task<> MailOperations::storeWebmailUrl(QString address)
{
    EmailAccountService::setWebmailUrl(address.trimmed());
    co_return;
}

std::optional<QUrl> MailOperations::webmailAddress(const QString& typed)
{
    QString text = typed.trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    if (!text.startsWith(QStringLiteral("http"))) {
        text.prepend(QStringLiteral("https://"));
    }
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QStringLiteral("http") && scheme != QStringLiteral("https"))) {
        return std::nullopt;
    }
    return url;
}

QCoro::Task<bool> MailOperations::openWebmail(QString address)
{
    co_await storeWebmailUrl(address);
    // Read back from the store, so what opens is what was kept. An address that yields no URL
    // stays stored, and the answer is false.
    const std::optional<QUrl> url = webmailAddress(EmailAccountService::getWebmailUrl());
    co_return url&& UrlLaunchService::launch(*url);
}

QCoro::Task<MailOperations::Notifications> MailOperations::loadNotifications()
{
    Notifications notifications;
    notifications.account = SmtpAccountService::load();
    notifications.configured = notifications.account.has_value();
    notifications.customerMailOn = SmtpAccountService::isEnabled();
    co_return notifications;
}

QCoro::Task<> MailOperations::saveAndTestNotifications(NotificationInput input)
{
    const QString host = input.host.trimmed();
    const QString username = input.username.trimmed();
    const QString fromAddress = input.fromAddress.trimmed();
    const QString testAddress = fromAddress.isEmpty() ? username : fromAddress;
    SmtpClient client(host, input.port);
    // Held rather than thrown at once, so that close() runs after a failure at any step as well as
    // after success.
    std::exception_ptr failure;
    try {
        co_await client.connectToServer();
        co_await client.login(username, input.password);
        co_await client.sendMail(kTestBody, testAddress, kTestSubject, testAddress);
        co_await client.quit();
    } catch (...) {
        failure = std::current_exception();
    }
    client.close();
    if (failure) {
        std::rethrow_exception(failure);
    }
    // Reached only when all four steps above succeeded. The password is passed on untrimmed, the
    // same text that login() used.
    SmtpAccountService::save(fromAddress, host, input.password, input.port, username);
}

QCoro::Task<> MailOperations::setCustomerMailEnabled(bool on)
{
    SmtpAccountService::setEnabled(on);
    co_return;
}

QCoro::Task<> MailOperations::removeNotifications()
{
    SmtpAccountService::clear();
    co_return;
}
