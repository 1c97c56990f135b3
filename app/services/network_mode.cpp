/*
 * Converts the network role to its stored text and back, the two functions mirroring each other so
 * that a role survives being saved.
 */
#include "services/network_mode.h"

namespace NetworkModes {

QString name(NetworkMode mode)
{
    switch (mode) {
    case NetworkMode::server:
        return QStringLiteral("server");
    case NetworkMode::client:
        return QStringLiteral("client");
    case NetworkMode::local:
        // Leaves the switch so that the final return also covers a value outside the enum.
        break;
    }
    return QStringLiteral("local");
}

NetworkMode fromName(const QString& name)
{
    if (name == QLatin1String("server")) {
        return NetworkMode::server;
    }
    if (name == QLatin1String("client")) {
        return NetworkMode::client;
    }
    return NetworkMode::local;
}

}  // namespace NetworkModes
