#pragma once

#include <QHash>
#include <QLatin1String>
#include <QString>
#include <QVariant>

#include <optional>

#include "services/email_account_settings.h"

// The incoming mail account: texts and numbers in the preference store, the password only in
// the secure store. The callers check what they save; nothing here validates, and a failure of
// either store reaches the caller. The password is written and removed first, so a secure store
// that fails leaves the account stored before whole.
class EmailAccountService {
public:
    // What save() and an import may change, as stored at one moment.
    struct Stored {
        // By key; an absent key holds an invalid value.
        QHash<QString, QVariant> preferences;
        std::optional<QString> password;
    };

    static constexpr QLatin1String kHostKey{"email_host"};
    static constexpr QLatin1String kPortKey{"email_port"};
    static constexpr QLatin1String kUseSslKey{"email_use_ssl"};
    static constexpr QLatin1String kUsernameKey{"email_username"};
    static constexpr QLatin1String kLastUidKey{"email_last_uid"};
    static constexpr QLatin1String kUidValidityKey{"email_uid_validity"};
    static constexpr QLatin1String kWebmailUrlKey{"email_webmail_url"};
    static constexpr QLatin1String kPasswordKey{"email_password"};
    static constexpr int kDefaultPort = 993;

    // None while no user name is stored; the host and port alone make no account.
    static std::optional<EmailAccountSettings> load();
    static bool isConfigured();
    // Host and user name are stored trimmed, the password as typed. A different user name
    // (trimmed compare) drops the last imported number, so the next import starts over.
    static void save(const QString& host, const QString& password, int port, bool useSsl,
                     const QString& username);
    // Removes the account and its password; the web-mail address stays.
    static void clear();
    // The account, its password and the import position as stored now (reads the secure store).
    static Stored stored();
    // Puts back what stored() gave, the password first: when the secure store fails there,
    // the account in place stays whole with its own password and the failure reaches the caller.
    static void restore(const Stored& before);

    static std::optional<QString> getPassword();

    // The highest message number already imported; 0 before the first import.
    static qint64 getLastUid();
    static void setLastUid(qint64 uid);
    // The mailbox's UIDVALIDITY when the position was stored; none before the first import.
    static std::optional<qint64> getUidValidity();
    // Stores the position with the UIDVALIDITY it belongs to, in one go.
    static void setPosition(qint64 lastUid, std::optional<qint64> uidValidity);

    // The mailbox's web page; empty when there is none.
    static QString getWebmailUrl();
    static void setWebmailUrl(const QString& url);

private:
    static QString storedUsername();
};
