#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <QCoro/QCoroTask>

#include <optional>

#include "engine/source_doc.h"
#include "services/email_account_settings.h"
#include "services/email_import_service.h"
#include "services/import_service.h"
#include "services/smtp_account_settings.h"

// The mail screens' actions: the shared mailbox that feeds the document intake, and the
// outgoing account of the customer mails. One method per user action.
class MailOperations {
public:
    struct Mailbox {
        bool configured = false;
        std::optional<EmailAccountSettings> account;
        QString webmailUrl;
    };
    struct MailboxInput {
        QString host;
        int port = 993;
        bool useSsl = true;
        QString username;
        // Kept as typed, spaces included.
        QString password;
    };
    struct Notifications {
        bool configured = false;
        bool customerMailOn = false;
        std::optional<SmtpAccountSettings> account;
    };
    struct NotificationInput {
        QString host;
        int port = 465;
        QString username;
        QString fromAddress;
        QString password;
    };

    static constexpr int kImapPort = 993;
    static constexpr int kSmtpPort = 465;

    // A typed port: a whole number from 1 to 65535, else `fallback`.
    static int portFrom(const QString& typed, int fallback);

    static QCoro::Task<Mailbox> loadMailbox();
    // Stores the account and runs the first import at once, without progress texts. When the
    // secure store refuses the password (thrown) or that import fails, the account, password
    // and import position stored before are back as they were: a wrong password on a first
    // connect leaves nothing stored.
    static QCoro::Task<EmailFetchResult> connectMailbox(MailboxInput input);
    static QCoro::Task<EmailFetchResult> checkMailbox(EmailImportService::StatusCallback onStatus);
    // Forgets the server, the password and the import position; the web-mail address stays.
    static QCoro::Task<> removeMailbox();
    // Reads the written attachments for the import confirmation; unreadable files are left out.
    static QCoro::Task<QList<SourceDoc>> readAttachments(QStringList paths,
                                                         ImportService::Progress onProgress);

    static QCoro::Task<> storeWebmailUrl(QString address);
    // The address the web-mail button opens: "https://" in front when it has no scheme, and
    // only http or https with a host; none for anything else.
    static std::optional<QUrl> webmailAddress(const QString& typed);
    // Stores the address, then opens it in the browser. False when nothing was opened.
    static QCoro::Task<bool> openWebmail(QString address);

    static QCoro::Task<Notifications> loadNotifications();
    // Sends the test mail from the sender to itself and only then stores the account (a blank
    // sender stores the user name). Throws the mail client's failure, or the secure store's when
    // it refuses the password; the account stored before stays as it was then.
    static QCoro::Task<> saveAndTestNotifications(NotificationInput input);
    static QCoro::Task<> setCustomerMailEnabled(bool on);
    // Forgets the outgoing account and its password and switches customer mail off.
    static QCoro::Task<> removeNotifications();
};
