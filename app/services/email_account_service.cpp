#include "services/email_account_service.h"

#include "services/secure_store.h"
#include "utils/preference_store.h"

namespace {

PreferenceStore& store()
{
    return PreferenceStore::instance();
}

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
    const QString earlier = storedUsername();
    const QString trimmed = username.trimmed();
    store().setString(kHostKey, host.trimmed());
    store().setInt(kPortKey, port);
    store().setBool(kUseSslKey, useSsl);
    store().setString(kUsernameKey, trimmed);
    SecureStore::instance().write(kPasswordKey, password);
    if (!earlier.isEmpty() && earlier != trimmed) {
        store().remove(kLastUidKey);
        store().remove(kUidValidityKey);
    }
}

void EmailAccountService::clear()
{
    for (const QLatin1String key :
         {kHostKey, kPortKey, kUseSslKey, kUsernameKey, kLastUidKey, kUidValidityKey}) {
        store().remove(key);
    }
    SecureStore::instance().remove(kPasswordKey);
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
