#pragma once

#include <QString>

// The incoming mailbox (IMAP) that the mail intake reads. A value; whoever loads one owns it.
struct EmailAccountSettings {
    QString host;
    int port = 993;
    QString username;

    bool operator==(const EmailAccountSettings& other) const = default;
};
