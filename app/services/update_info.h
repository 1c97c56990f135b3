#pragma once

#include <QString>

// A newer version offered by the update host's manifest.
struct UpdateInfo {
    QString latest;
    QString url;
    // Empty when the manifest has none.
    QString notes;

    bool operator==(const UpdateInfo& other) const = default;
};
