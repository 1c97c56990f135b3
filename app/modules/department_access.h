#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Which department may open which module without the owner role. The owner opens every
// module; a module without a row is for the owner alone.
class DepartmentAccess {
public:
    // The departments that may open the module; empty for an owner-only module.
    static QStringList departmentsFor(const QString& moduleId);

    static bool canAccessModule(const std::optional<QString>& department, const QString& moduleId,
                                const std::optional<QString>& role = std::nullopt);
};
