/*
 * Keeps the module switches in memory and in the preference store, and tells which active modules
 * a switch-off would touch. load() fills the memory copy from the store, isEnabled() answers from
 * that copy alone, and setEnabled() updates the store and then the copy. Until load() has run,
 * modules switched off in an earlier session count as on. Listeners learn of changes through the
 * single instance's signal.
 */
#include "modules/module_settings_service.h"

#include <QStringList>

#include "modules/feature_registry.h"
#include "utils/preference_store.h"

namespace {

// Modules whose screens show the key module's data, in warning order.
QStringList dependantsOf(const QString& id)
{
    // Links are not followed further: teklif lists kpi, and kpi lists saglikskoru, but teklif does
    // not list saglikskoru.
    static const QHash<QString, QStringList> table = {
        {QStringLiteral("kasa"),
         {QStringLiteral("onay"), QStringLiteral("kpi"), QStringLiteral("saglikskoru"),
          QStringLiteral("paranerede"), QStringLiteral("nakitkriz"), QStringLiteral("satis"),
          QStringLiteral("teknikservis")}},
        {QStringLiteral("cari"),
         {QStringLiteral("kpi"), QStringLiteral("risk"), QStringLiteral("saglikskoru"),
          QStringLiteral("paranerede"), QStringLiteral("taseron"), QStringLiteral("alisfatura"),
          QStringLiteral("nakitkriz"), QStringLiteral("teknikservis")}},
        {QStringLiteral("ceksenet"),
         {QStringLiteral("kpi"), QStringLiteral("risk"), QStringLiteral("saglikskoru"),
          QStringLiteral("paranerede"), QStringLiteral("nakitkriz")}},
        {QStringLiteral("proje"), {QStringLiteral("teklif"), QStringLiteral("kpi")}},
        {QStringLiteral("teklif"), {QStringLiteral("kpi")}},
        {QStringLiteral("stok"),
         {QStringLiteral("kpi"), QStringLiteral("risk"), QStringLiteral("saglikskoru"),
          QStringLiteral("satis"), QStringLiteral("teknikservis")}},
        {QStringLiteral("zimmet"), {QStringLiteral("kpi"), QStringLiteral("risk")}},
        {QStringLiteral("izin"), {QStringLiteral("risk")}},
        {QStringLiteral("performans"), {QStringLiteral("risk")}},
        {QStringLiteral("filo"), {QStringLiteral("risk")}},
        {QStringLiteral("kpi"), {QStringLiteral("saglikskoru")}},
        {QStringLiteral("risk"), {QStringLiteral("saglikskoru")}},
    };
    // An id without a row yields an empty list, so switching it off gives no warning.
    return table.value(id);
}

}  // namespace

ModuleSettingsService& ModuleSettingsService::instance()
{
    static ModuleSettingsService service;
    return service;
}

QString ModuleSettingsService::key(const QString& id)
{
    return QStringLiteral("module_enabled_") + id;
}

void ModuleSettingsService::load()
{
    const PreferenceStore& store = PreferenceStore::instance();
    // Collected apart from the live map, so the two can be compared and a load that finds nothing
    // new stays silent.
    QHash<QString, bool> overrides;
    for (const FeatureModule& module : FeatureRegistry::modules()) {
        if (const std::optional<bool> stored = store.getBool(key(module.id))) {
            overrides.insert(module.id, *stored);
        }
    }
    ModuleSettingsService& self = instance();
    if (overrides != self.m_overrides) {
        self.m_overrides = overrides;
        emit self.changed();
    }
}

bool ModuleSettingsService::isEnabled(const QString& id)
{
    return instance().m_overrides.value(id, true);
}

void ModuleSettingsService::setEnabled(const QString& id, bool enabled)
{
    PreferenceStore& store = PreferenceStore::instance();
    ModuleSettingsService& self = instance();
    if (enabled) {
        store.remove(key(id));
        self.m_overrides.remove(id);
    } else {
        store.setBool(key(id), false);
        self.m_overrides.insert(id, false);
    }
    // Sent even when the switch already had this value; load() by contrast compares first.
    emit self.changed();
}

QList<FeatureModule> ModuleSettingsService::affectedIfDisabled(const QString& id)
{
    QList<FeatureModule> affected;
    for (const QString& dependant : dependantsOf(id)) {
        // Modules already off are left out: with kpi off, switching off teklif affects nothing.
        if (!isEnabled(dependant)) {
            continue;
        }
        // The registry supplies the label, and an id it does not know is dropped.
        if (const std::optional<FeatureModule> module = FeatureRegistry::byId(dependant)) {
            affected.append(*module);
        }
    }
    return affected;
}
