#include "screens/shell/cash_visibility.h"

#include "data/data_repository.h"
#include "modules/department_access.h"
#include "modules/module_settings_service.h"
#include "services/local_session_service.h"

bool CashVisibility::showCash()
{
    return isListed(QStringLiteral("kasa"));
}

bool CashVisibility::showSatis()
{
    return isListed(QStringLiteral("satis"));
}

bool CashVisibility::isListed(const QString& moduleId)
{
    if (!ModuleSettingsService::isEnabled(moduleId)) {
        return false;
    }
    const auto repository = DataRepository::instance();
    if (repository && repository->isRemote()) {
        return DepartmentAccess::canAccessModule(repository->department(), moduleId,
                                                 repository->role());
    }
    return LocalSessionService::instance().canAccessModule(moduleId);
}
