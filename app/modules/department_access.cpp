/*
 * Decides whether an account may open a module, by the owner role first and then by the module's
 * department list.
 */
#include "modules/department_access.h"

#include "models/user_role.h"
#include "modules/department.h"

QStringList DepartmentAccess::departmentsFor(const QString& moduleId)
{
    if (moduleId == QLatin1String("kasa") || moduleId == QLatin1String("satis")) {
        return {Department::muhasebe};
    }
    if (moduleId == QLatin1String("puantaj")) {
        return {Department::ik, Department::santiye};
    }
    if (moduleId == QLatin1String("site-reports")) {
        return {Department::santiye};
    }
    return {};
}

bool DepartmentAccess::canAccessModule(const std::optional<QString>& department,
                                       const QString& moduleId, const std::optional<QString>& role)
{
    // Comes before the department test, so an owner without a department still gets in.
    if (role && UserRole::isPatron(*role)) {
        return true;
    }
    if (!department) {
        return false;
    }
    // For "puantaj" the list is ik and santiye, so a muhasebe account gets false.
    return departmentsFor(moduleId).contains(*department);
}
