/*
 * Remembers the chosen sector by name and applies its module switches.
 */
#include "modules/business_type_service.h"

#include "modules/module_settings_service.h"
#include "utils/preference_store.h"

std::optional<BusinessType> BusinessTypeService::current()
{
    const std::optional<QString> stored = PreferenceStore::instance().getString(kKey);
    if (!stored) {
        return std::nullopt;
    }
    return BusinessTypes::fromName(*stored);
}

void BusinessTypeService::select(BusinessType type)
{
    PreferenceStore::instance().setString(kKey, BusinessTypes::name(type));
    // setEnabled() signals a change per call, so choosing perakende emits changed() five times,
    // once per hidden module.
    for (const QString& id : BusinessTypes::hiddenModules(type)) {
        ModuleSettingsService::setEnabled(id, false);
    }
}
