#pragma once

#include <QString>

// One switchable module: its id (preference keys, navigation, department rules, module
// backups) and its name on screen.
struct FeatureModule {
    QString id;
    QString label;

    bool operator==(const FeatureModule& other) const = default;
};
