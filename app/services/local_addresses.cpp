/*
 * Walks the network interfaces, skips the loopback one and returns the IPv4 addresses as text; the
 * list is empty when there are none.
 */
#include "services/local_addresses.h"

#include <QHostAddress>
#include <QNetworkInterface>

QStringList LocalAddresses::ipv4()
{
    QStringList found;
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        if (interface.flags().testFlag(QNetworkInterface::IsLoopBack)) {
            continue;
        }
        for (const QNetworkAddressEntry& entry : interface.addressEntries()) {
            const QHostAddress ip = entry.ip();
            // The address is tested too, since 127.x.x.x can be set on another interface.
            if (ip.protocol() == QAbstractSocket::IPv4Protocol && !ip.isLoopback()) {
                found.append(ip.toString());
            }
        }
    }
    return found;
}
