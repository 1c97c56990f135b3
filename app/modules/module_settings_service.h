#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include "modules/feature_module.h"

// The owner's module switches. A module is on unless "module_enabled_<id>" holds false; only
// false is ever stored, so a module never switched off has no key. The operations are static;
// the one instance carries the change signal that the shell listens to.
class ModuleSettingsService : public QObject {
    Q_OBJECT
public:
    static ModuleSettingsService& instance();

    // "module_enabled_" + id.
    static QString key(const QString& id);

    // Reads the switches of the registry's modules from the preference store anew.
    static void load();
    // False only when the module was switched off; unknown ids count as on.
    static bool isEnabled(const QString& id);
    // Writes the preference first, so a failed write leaves the switch as it was.
    static void setEnabled(const QString& id, bool enabled);
    // The modules that show the id's data and are on now, in a fixed order; only the direct
    // dependants count.
    static QList<FeatureModule> affectedIfDisabled(const QString& id);

signals:
    // A switch changed: by setEnabled, or by a load that read other values.
    void changed();

private:
    ModuleSettingsService() = default;

    QHash<QString, bool> m_overrides;
};
