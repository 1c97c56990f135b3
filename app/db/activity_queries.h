#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include "models/activity.h"
#include "models/app_user.h"

class DatabaseHelper;

// The activity log (table `activity_log`) and the user accounts (table `app_users`).
class ActivityQueries {
public:
    explicit ActivityQueries(DatabaseHelper& helper) : m_helper(helper) {}
    ActivityQueries(const ActivityQueries&) = delete;
    ActivityQueries& operator=(const ActivityQueries&) = delete;

    // Writes one log line with the helper's actor; call it after the change it describes
    // (after the commit of a transaction, never inside it).
    void logActivity(const QString& action, const QString& detail = {});
    // The line of an operation whose change is already committed. Its failure (the detail's
    // reads included) goes to the warning log instead of the caller: reporting the operation
    // as failed would make the user repeat a change that is stored.
    void logAfterCommit(const QString& action, const std::function<QString()>& detail);
    // The newest 200 lines, newest first.
    QList<Activity> getActivityLog();
    void clearActivityLog();

    // User accounts, ordered by username.
    QList<AppUser> getUsers();
    // Exact lookup: case and spaces count.
    std::optional<AppUser> findUserByUsername(const QString& username);
    // Fails with the constraint error when the username is taken.
    AppUser insertUser(AppUser user);
    void updateUser(const AppUser& user);
    void deleteUser(qint64 id);

private:
    DatabaseHelper& m_helper;
};
