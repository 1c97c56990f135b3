#pragma once

#include <QString>

#include <optional>
#include <vector>

#include "modules/feature_module.h"

// The fixed list of modules the owner can switch off, in the order the program-management
// screen lists them. Areas outside this list (documents, persons, attendance, agenda, site
// reports, settings) are always on.
class FeatureRegistry {
public:
    static const std::vector<FeatureModule>& modules();
    // The module whose id equals the text exactly (case included).
    static std::optional<FeatureModule> byId(const QString& id);
};
