#pragma once

#include <QString>

#include <optional>

// What the new-account dialog gives back: the trimmed username and PIN, the role, and the
// optional person and department (never a department for the owner's role).
struct NewUserInput {
    QString username;
    QString pin;
    QString role;
    std::optional<qint64> employeeId;
    std::optional<QString> department;
};
