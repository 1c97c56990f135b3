/*
 * Keeps the network settings in two stores and interprets typed addresses and connection codes.
 * Plain values go directly to the preferences, while the two tokens pass through readSecret and
 * writeSecret, which also clear copies of them out of the preferences. Nothing is cached here, so
 * each getter asks its store again. normalizeAddress and decodeCombinedCode touch no store and
 * only return their result.
 */
#include "services/network_settings_service.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include "services/secure_store.h"
#include "utils/preference_store.h"

namespace {

// These texts are the storage format: renaming one makes the value already saved under it
// unreachable. The two token keys are used in both stores, which lets readSecret find an old copy
// under the same name.
const QString kModeKey = QStringLiteral("network_mode");
const QString kPortKey = QStringLiteral("network_port");
const QString kServerAddressKey = QStringLiteral("network_server_address");
const QString kTunnelEnabledKey = QStringLiteral("network_tunnel_enabled");
const QString kNamedTunnelTokenKey = QStringLiteral("network_named_tunnel_token");
const QString kNamedTunnelAddressKey = QStringLiteral("network_named_tunnel_address");
const QString kAuthTokenKey = QStringLiteral("network_auth_token");
const QString kAuthRoleKey = QStringLiteral("network_auth_role");
const QString kAuthUsernameKey = QStringLiteral("network_auth_username");
const QString kAuthEmployeeIdKey = QStringLiteral("network_auth_employee_id");
const QString kAuthDepartmentKey = QStringLiteral("network_auth_department");

PreferenceStore& preferences()
{
    return PreferenceStore::instance();
}

bool isWebAddress(const QString& address)
{
    const QString trimmed = address.trimmed();
    // The scheme must be in lower case, the same test normalizeAddress uses.
    if (!trimmed.startsWith(QLatin1String("http://")) &&
        !trimmed.startsWith(QLatin1String("https://"))) {
        return false;
    }
    const QUrl url(trimmed, QUrl::StrictMode);
    // The host is tested separately so that a text with a scheme but no host is refused.
    return url.isValid() && !url.host().isEmpty();
}

// A member that must be a text when present; false when it holds anything else.
bool readText(const QJsonObject& object, const QString& name, QString& out)
{
    const QJsonValue value = object.value(name);
    // A missing member leaves out untouched and counts as success, so the caller must test for
    // emptiness. A JSON null is not undefined and is refused below as a non-text.
    if (value.isUndefined()) {
        return true;
    }
    if (!value.isString()) {
        return false;
    }
    out = value.toString();
    return true;
}

}  // namespace

NetworkMode NetworkSettingsService::getMode()
{
    // A missing entry becomes an empty text, which fromName maps to local.
    return NetworkModes::fromName(preferences().getString(kModeKey).value_or(QString()));
}

void NetworkSettingsService::setMode(NetworkMode mode)
{
    preferences().setString(kModeKey, NetworkModes::name(mode));
}

int NetworkSettingsService::getPort()
{
    // The default replaces only a missing entry; a stored 0 is returned as 0.
    return static_cast<int>(preferences().getInt(kPortKey).value_or(kDefaultPort));
}

void NetworkSettingsService::setPort(int port)
{
    preferences().setInt(kPortKey, port);
}

QString NetworkSettingsService::getServerAddress()
{
    return preferences().getString(kServerAddressKey).value_or(QString());
}

void NetworkSettingsService::setServerAddress(const QString& address)
{
    preferences().setString(kServerAddressKey, address.trimmed());
}

bool NetworkSettingsService::getTunnelEnabled()
{
    return preferences().getBool(kTunnelEnabledKey).value_or(false);
}

void NetworkSettingsService::setTunnelEnabled(bool enabled)
{
    preferences().setBool(kTunnelEnabledKey, enabled);
}

std::optional<QString> NetworkSettingsService::getNamedTunnelToken()
{
    return readSecret(kNamedTunnelTokenKey);
}

std::optional<QString> NetworkSettingsService::getNamedTunnelAddress()
{
    return preferences().getString(kNamedTunnelAddressKey);
}

void NetworkSettingsService::setNamedTunnel(const QString& publicAddress, const QString& runToken)
{
    // If the secure store throws here, the address is not touched and the earlier pair stays
    // together.
    writeSecret(kNamedTunnelTokenKey, runToken.trimmed());
    preferences().setString(kNamedTunnelAddressKey, publicAddress.trimmed());
}

void NetworkSettingsService::clearNamedTunnel()
{
    // The token must leave both stores: a copy remaining in the preferences would be taken by
    // readSecret as an old one and moved back, bringing the cleared token to life again.
    SecureStore::instance().remove(kNamedTunnelTokenKey);
    preferences().remove(kNamedTunnelTokenKey);
    preferences().remove(kNamedTunnelAddressKey);
}

std::optional<QString> NetworkSettingsService::getAuthToken()
{
    return readSecret(kAuthTokenKey);
}

std::optional<QString> NetworkSettingsService::getAuthRole()
{
    return preferences().getString(kAuthRoleKey);
}

std::optional<QString> NetworkSettingsService::getAuthUsername()
{
    return preferences().getString(kAuthUsernameKey);
}

std::optional<int> NetworkSettingsService::getAuthEmployeeId()
{
    const std::optional<qint64> id = preferences().getInt(kAuthEmployeeIdKey);
    // The store holds 64-bit integers; setAuth takes an int, so an id it saved fits when narrowed.
    return id ? std::optional<int>(static_cast<int>(*id)) : std::nullopt;
}

std::optional<QString> NetworkSettingsService::getAuthDepartment()
{
    return preferences().getString(kAuthDepartmentKey);
}

void NetworkSettingsService::setAuth(const QString& token, const QString& role,
                                     const QString& username, std::optional<int> employeeId,
                                     const std::optional<QString>& department)
{
    // The token goes first, so a failing secure store leaves the earlier role, username, id and
    // department as they were.
    writeSecret(kAuthTokenKey, token);
    preferences().setString(kAuthRoleKey, role);
    preferences().setString(kAuthUsernameKey, username);
    if (employeeId) {
        preferences().setInt(kAuthEmployeeIdKey, *employeeId);
    } else {
        // Without the removal, the previous login's id would be read together with the new
        // username; the department below follows the same rule.
        preferences().remove(kAuthEmployeeIdKey);
    }
    if (department) {
        preferences().setString(kAuthDepartmentKey, *department);
    } else {
        preferences().remove(kAuthDepartmentKey);
    }
}

QString NetworkSettingsService::normalizeAddress(const QString& address, int port)
{
    const QString trimmed = address.trimmed();
    if (trimmed.startsWith(QLatin1String("http://")) ||
        trimmed.startsWith(QLatin1String("https://"))) {
        return trimmed;
    }
    QString withPort = trimmed;
    // A colon is taken to mean that a port was typed. With port 8080, "ofis" becomes "ofis:8080",
    // while "ofis:9000" keeps its own port; the scheme is then put in front of either.
    if (!withPort.contains(QLatin1Char(':'))) {
        withPort += QLatin1Char(':') + QString::number(port);
    }
    return QStringLiteral("http://") + withPort;
}

std::optional<std::pair<QString, QString>> NetworkSettingsService::decodeCombinedCode(
    const QString& code)
{
    // Without the abort option Qt skips characters outside the alphabet, so a mistyped code could
    // still decode to something. The outer trim allows for blanks picked up when the code is
    // pasted.
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        code.trimmed().toLatin1(),
        QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return std::nullopt;
    }
    // The JSON reader refuses bytes that are not UTF-8.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*decoded, &error);
    // Valid JSON is not enough: an array at the top level is refused too, since the members are
    // read by name.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    QString address;
    QString token;
    const QJsonObject object = document.object();
    if (!readText(object, QStringLiteral("address"), address) ||
        !readText(object, QStringLiteral("token"), token)) {
        return std::nullopt;
    }
    // The emptiness tests also catch absent members, because readText leaves their variables
    // empty.
    if (address.isEmpty() || token.isEmpty() || !isWebAddress(address)) {
        return std::nullopt;
    }
    return std::pair(address, token);
}

std::optional<QString> NetworkSettingsService::readSecret(const QString& key)
{
    SecureStore& secure = SecureStore::instance();
    // A value in the secure store ends the search, even an empty one, so the preferences are
    // consulted only when it has none.
    if (std::optional<QString> stored = secure.read(key)) {
        return stored;
    }
    // An earlier installation kept tokens among the preferences: move one over on first read.
    const std::optional<QString> legacy = preferences().getString(key);
    if (!legacy) {
        return std::nullopt;
    }
    // Written before the old copy is removed: if the secure store throws, the token is still in
    // the preferences and the next read can try again.
    secure.write(key, *legacy);
    preferences().remove(key);
    return legacy;
}

void NetworkSettingsService::writeSecret(const QString& key, const QString& value)
{
    SecureStore::instance().write(key, value);
    // A copy an earlier installation left among the preferences would stay there for good, as
    // the reader never looks past the secure store again.
    preferences().remove(key);
}
