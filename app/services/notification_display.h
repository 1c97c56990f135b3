#pragma once

#include "services/scheduled_notification.h"

// Puts one notification on the desktop now. Never throws: a desktop without a notification
// service simply shows nothing.
class NotificationDisplay {
public:
    virtual ~NotificationDisplay() = default;
    virtual void show(const ScheduledNotification& notification) = 0;
};
