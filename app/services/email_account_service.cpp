/*
 * Reads and writes the mail account across two stores, the preferences and the secure store for
 * the password. A stored user name is what makes the account exist, so load() and isConfigured()
 * both go by it. The import position lives beside the account and is dropped when the user
 * changes. stored() and restore() work as a pair, so a caller can undo what was changed in
 * between.
 */
#include "services/email_account_service.h"

#include "services/secure_store.h"
#include "utils/preference_store.h"

namespace {

PreferenceStore& store()
{
    return PreferenceStore::instance();
}

// Every preference of the account and of its import position; the web-mail address is not one.
const QLatin1String kAccountKeys[] = {
    EmailAccountService::kHostKey,    EmailAccountService::kPortKey,
    EmailAccountService::kUseSslKey,  EmailAccountService::kUsernameKey,
    EmailAccountService::kLastUidKey, EmailAccountService::kUidValidityKey,
};

}  // namespace

QString EmailAccountService::storedUsername()
{
    return store().getString(kUsernameKey).value_or(QString());
}

std::optional<EmailAccountSettings> EmailAccountService::load()
{
    const QString username = storedUsername();
    if (username.isEmpty()) {
        return std::nullopt;
    }
    return EmailAccountSettings{store().getString(kHostKey).value_or(QString()),
                                static_cast<int>(store().getInt(kPortKey).value_or(kDefaultPort)),
                                username};
}

bool EmailAccountService::isConfigured()
{
    return !storedUsername().isEmpty();
}

void EmailAccountService::save(const QString& host, const QString& password, int port, bool useSsl,
                               const QString& username)
{
    SecureStore::instance().write(kPasswordKey, password);
    // Read before setString() below overwrites it; the comparison needs the old name.
    const QString earlier = storedUsername();
    const QString trimmed = username.trimmed();
    store().setString(kHostKey, host.trimmed());
    store().setInt(kPortKey, port);
    store().setBool(kUseSslKey, useSsl);
    store().setString(kUsernameKey, trimmed);
    // The numbers belong to the earlier user's mailbox. Saving "ali " over "ali" keeps the
    // position, "veli" drops it; with no earlier name there is nothing to compare and it stays.
    if (!earlier.isEmpty() && earlier != trimmed) {
        store().remove(kLastUidKey);
        store().remove(kUidValidityKey);
    }
}

void EmailAccountService::clear()
{
    SecureStore::instance().remove(kPasswordKey);
    // The position has to go here as well: with no user name left, the next save() sees no change
    // of user and would keep it.
    for (const QLatin1String key : kAccountKeys) {
        store().remove(key);
    }
}

EmailAccountService::Stored EmailAccountService::stored()
{
    Stored now;
    now.password = SecureStore::instance().read(kPasswordKey);
    for (const QLatin1String key : kAccountKeys) {
        now.preferences.insert(key, store().value(key));
    }
    return now;
}

void EmailAccountService::restore(const Stored& before)
{
    // No password in the snapshot means none was stored then, so one written since is removed.
    if (before.password) {
        SecureStore::instance().write(kPasswordKey, *before.password);
    } else {
        SecureStore::instance().remove(kPasswordKey);
    }
    for (auto it = before.preferences.cbegin(); it != before.preferences.cend(); ++it) {
        // An invalid value marks a key that was absent. Removing it, instead of storing an empty
        // value, lets the defaults of the getters apply again.
        if (it.value().isValid()) {
            store().setValue(it.key(), it.value());
        } else {
            store().remove(it.key());
        }
    }
}

std::optional<QString> EmailAccountService::getPassword()
{
    return SecureStore::instance().read(kPasswordKey);
}

qint64 EmailAccountService::getLastUid()
{
    return store().getInt(kLastUidKey).value_or(0);
}

void EmailAccountService::setLastUid(qint64 uid)
{
    store().setInt(kLastUidKey, uid);
}

std::optional<qint64> EmailAccountService::getUidValidity()
{
    return store().getInt(kUidValidityKey);
}

void EmailAccountService::setPosition(qint64 lastUid, std::optional<qint64> uidValidity)
{
    store().setInt(kLastUidKey, lastUid);
    // Without a new value the UIDVALIDITY stored earlier stays in place.
    if (uidValidity) {
        store().setInt(kUidValidityKey, *uidValidity);
    }
}

QString EmailAccountService::getWebmailUrl()
{
    return store().getString(kWebmailUrlKey).value_or(QString());
}

void EmailAccountService::setWebmailUrl(const QString& url)
{
    store().setString(kWebmailUrlKey, url.trimmed());
}
