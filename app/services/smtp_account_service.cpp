/*
 * Reads and writes the mail account under fixed keys, split between the preference store and the
 * secure store. The stored user name decides whether an account exists: load and isConfigured both
 * test it, so the other keys count only beside it. The notify switch is independent of that test,
 * and save leaves it as it is.
 */
#include "services/smtp_account_service.h"

#include "services/secure_store.h"
#include "utils/preference_store.h"

namespace {

const QString kHost = QStringLiteral("smtp_host");
const QString kPort = QStringLiteral("smtp_port");
const QString kUsername = QStringLiteral("smtp_username");
const QString kFromAddress = QStringLiteral("smtp_from_address");
const QString kNotifyEnabled = QStringLiteral("smtp_customer_notify_enabled");
const QString kPassword = QStringLiteral("smtp_password");
constexpr int kDefaultPort = 465;

QString storedUsername()
{
    return PreferenceStore::instance().getString(kUsername).value_or(QString());
}

}  // namespace

namespace SmtpAccountService {

std::optional<SmtpAccountSettings> load()
{
    const PreferenceStore& prefs = PreferenceStore::instance();
    const QString username = storedUsername();
    if (username.isEmpty()) {
        return std::nullopt;
    }
    // Missing keys fall back one by one: no port gives 465, no sender gives the user name.
    return SmtpAccountSettings{prefs.getString(kHost).value_or(QString()),
                               int(prefs.getInt(kPort).value_or(kDefaultPort)), username,
                               prefs.getString(kFromAddress).value_or(username)};
}

bool isConfigured()
{
    return !storedUsername().isEmpty();
}

bool isEnabled()
{
    // Off until it is switched on; whether an account is stored is not checked here.
    return PreferenceStore::instance().getBool(kNotifyEnabled).value_or(false);
}

void setEnabled(bool on)
{
    PreferenceStore::instance().setBool(kNotifyEnabled, on);
}

void save(const QString& fromAddress, const QString& host, const QString& password, int port,
          const QString& username)
{
    // The password first: a secure store that fails leaves the account stored before whole.
    SecureStore::instance().write(kPassword, password);
    PreferenceStore& prefs = PreferenceStore::instance();
    const QString user = username.trimmed();
    const QString from = fromAddress.trimmed();
    prefs.setString(kHost, host.trimmed());
    prefs.setInt(kPort, port);
    // The trimmed name is what gets stored, so a name of blanks only is stored empty and load then
    // finds no account.
    prefs.setString(kUsername, user);
    prefs.setString(kFromAddress, from.isEmpty() ? user : from);
}

void clear()
{
    SecureStore::instance().remove(kPassword);
    PreferenceStore& prefs = PreferenceStore::instance();
    for (const QString& key : {kHost, kPort, kUsername, kFromAddress, kNotifyEnabled}) {
        prefs.remove(key);
    }
}

std::optional<QString> getPassword()
{
    return SecureStore::instance().read(kPassword);
}

}  // namespace SmtpAccountService
