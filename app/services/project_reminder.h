#pragma once

#include <QtGlobal>

#include "models/project.h"

// Keeps a project's end reminder in line with the project: one notification under the project
// id + 700000, at the time ProjectMoneyRules::reminderTime gives, on the agenda channel.
class ProjectReminder {
public:
    static qint64 notificationId(const Project& project);
    // Cancels the project's reminder, then schedules it again while the reminder is on and the
    // project has an end date; a time already past is skipped.
    static void sync(const Project& project);
    static void cancel(qint64 projectId);
};
