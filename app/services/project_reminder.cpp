/*
 * Keeps one pending notification per project through the shared NotificationService, with its time
 * and text taken from ProjectMoneyRules. Both sync and cancel reach the id through projectEndId,
 * so either finds the reminder an earlier sync left.
 */
#include "services/project_reminder.h"

#include "engine/project_money_rules.h"
#include "services/notification_service.h"

qint64 ProjectReminder::notificationId(const Project& project)
{
    return NotificationService::projectEndId(project.id.value_or(0));
}

void ProjectReminder::sync(const Project& project)
{
    NotificationService& notifications = NotificationService::instance();
    // Cancelled whether or not a new time follows, so a project that no longer has a reminder time
    // keeps no old notification.
    notifications.cancel(notificationId(project));
    if (const std::optional<QDateTime> at = ProjectMoneyRules::reminderTime(project)) {
        notifications.scheduleReminder(ProjectMoneyRules::reminderBody(project),
                                       notificationId(project), ProjectMoneyRules::kReminderTitle,
                                       *at);
    }
}

void ProjectReminder::cancel(qint64 projectId)
{
    NotificationService::instance().cancel(NotificationService::projectEndId(projectId));
}
