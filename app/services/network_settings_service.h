#pragma once

#include <QString>

#include <optional>
#include <utility>

#include "services/network_mode.h"

// The machine's network role and what belongs to it. Plain values live in the preference
// store; the named tunnel's run token and the login's bearer token live only in the secure
// store. Store failures pass through unchanged; a missing value reads as its default.
class NetworkSettingsService {
public:
    static constexpr int kDefaultPort = 8080;

    static NetworkMode getMode();
    static void setMode(NetworkMode mode);

    static int getPort();
    // No range test: the server reports a port it cannot use.
    static void setPort(int port);

    // "" when none is stored.
    static QString getServerAddress();
    static void setServerAddress(const QString& address);

    static bool getTunnelEnabled();
    static void setTunnelEnabled(bool enabled);

    static std::optional<QString> getNamedTunnelToken();
    static std::optional<QString> getNamedTunnelAddress();
    // Both values are stored trimmed, the token first.
    static void setNamedTunnel(const QString& publicAddress, const QString& runToken);
    static void clearNamedTunnel();

    static std::optional<QString> getAuthToken();
    static std::optional<QString> getAuthRole();
    static std::optional<QString> getAuthUsername();
    static std::optional<int> getAuthEmployeeId();
    static std::optional<QString> getAuthDepartment();
    // An absent person id or department removes the one stored before.
    static void setAuth(const QString& token, const QString& role, const QString& username,
                        std::optional<int> employeeId, const std::optional<QString>& department);

    // The base address of a typed server address: kept as it is when it starts with
    // "http://" or "https://", otherwise given the port when it has no ":" and "http://".
    static QString normalizeAddress(const QString& address, int port);
    // The permanent connection code: base64url of a UTF-8 JSON object with a non-empty
    // "address" (an http or https address) and "token". None for anything else.
    static std::optional<std::pair<QString, QString>> decodeCombinedCode(const QString& code);

private:
    static std::optional<QString> readSecret(const QString& key);
    static void writeSecret(const QString& key, const QString& value);
};
