#pragma once

#include <QString>

// The machine's network role, stored by name.
enum class NetworkMode { local, server, client };

namespace NetworkModes {

// "local", "server" or "client".
QString name(NetworkMode mode);
// "server" and "client" exactly; any other text, in any case, is `local`.
NetworkMode fromName(const QString& name);

}  // namespace NetworkModes
