#pragma once

#include <QString>

#include "services/notification_display.h"

// Desktop notifications over the session bus (org.freedesktop.Notifications). The call does
// not wait for the answer; a missing bus or service only leaves a warning in the log. A body
// goes escaped to a server that reads it as markup, so that it shows as it was written.
class DbusNotificationDisplay : public NotificationDisplay {
public:
    static inline const QString kService = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
    static inline const QString kAppName = QStringLiteral("Orvanta");

    // The session bus, or the named connection made with QDBusConnection::connectToBus.
    explicit DbusNotificationDisplay(QString connectionName = {});

    void show(const ScheduledNotification& notification) override;

private:
    QString m_connectionName;
};
