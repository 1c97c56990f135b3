#pragma once

#include <QList>

#include "services/scheduled_notification.h"

// The platform's facility that holds scheduled desktop notifications until their time. The
// notification service decides what and when; a notifier only keeps and shows. Tests put a
// recording one in its place.
class Notifier {
public:
    virtual ~Notifier() = default;

    // Called once at start: arms again what an earlier run left pending. Never fails for a
    // missing notification service.
    virtual void arm() {}
    // Replaces a pending notification with the same id. May throw when the facility refuses.
    virtual void schedule(const ScheduledNotification& notification) = 0;
    // No error when nothing with that id is pending.
    virtual void cancel(qint64 id) = 0;
    // Pending notifications, earliest first.
    virtual QList<ScheduledNotification> pending() const = 0;
};
