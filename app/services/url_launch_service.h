#pragma once

#include <QUrl>

// Hands an address to the desktop through the host's URL channel; screens never see the
// channel's name. Nothing happens where the host has no such channel.
class UrlLaunchService {
public:
    // Whether the host would open the address.
    static bool canLaunch(const QUrl& url);
    // Opens the address; false when the host refused it or has no channel.
    static bool launch(const QUrl& url);
};
