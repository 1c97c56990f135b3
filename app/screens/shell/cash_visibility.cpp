/*
 * Answers whether a module is listed by three tests in turn, switched on, offered and accessible,
 * where the first failure ends the check.
 */
#include "screens/shell/cash_visibility.h"

#include "modules/module_settings_service.h"
#include "operations/client_offers.h"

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
    return ModuleSettingsService::isEnabled(moduleId) && ClientOffers::offers(moduleId) &&
           ClientOffers::canAccessModule(moduleId);
}
