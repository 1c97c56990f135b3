#pragma once

#include <QStringList>

// This machine's own IPv4 addresses on the office network, which clients type to reach its
// server: every address of every interface but the loopback, in the system's order.
class LocalAddresses {
public:
    static QStringList ipv4();
};
