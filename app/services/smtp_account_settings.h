#pragma once

#include <QString>

// The outgoing mail account: the server and the sender of the mails to customers.
struct SmtpAccountSettings {
    QString host;
    int port = 465;
    QString username;
    QString fromAddress;

    bool operator==(const SmtpAccountSettings& other) const = default;
};
