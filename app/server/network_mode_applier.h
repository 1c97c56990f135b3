#pragma once

#include <QString>

#include <optional>

#include <QCoroTask>

#include "services/network_mode.h"

// Switches the running program to a network role without a restart: stores the choice, starts
// or stops the built-in server and the tunnel, and replaces the current data repository. Used
// by the network settings screen and by start-up alike.
class NetworkModeApplier {
public:
    struct Settings {
        NetworkMode mode = NetworkMode::local;
        int port = 8080;
        QString serverAddress;
        // The client's login; none reuses the login stored before (start-up).
        QString username;
        QString pin;
        bool useStoredLogin = false;
        bool tunnelEnabled = false;
    };

    struct Outcome {
        // What went wrong, in the user's words; none when everything was applied.
        std::optional<QString> message;
        // The public address of the tunnel that runs after a server apply.
        std::optional<QString> tunnelAddress;
    };

    static constexpr int kLowestPort = 1;
    static constexpr int kHighestPort = 65535;
    static inline const QString kPortRefused =
        QStringLiteral("Port 1 ile 65535 arasında bir sayı olmalı.");

    // A client role is checked against the server (health and login) before anything of the
    // running role is stopped or stored, so a mistyped PIN leaves the office server running.
    // A port outside 1–65535 is refused before anything changes. Never throws.
    static QCoro::Task<Outcome> apply(Settings settings);

private:
    static QCoro::Task<Outcome> applyClient(Settings settings);
    static QCoro::Task<Outcome> applyServer(Settings settings);
    static void applyLocal();
    static void storeRole(const Settings& settings);
    static void stopServing();
};
