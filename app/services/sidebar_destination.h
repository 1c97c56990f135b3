#pragma once

#include <QString>

// One destination of the home shell's sidebar; its id is the navigation id.
struct SidebarDestination {
    QString id;
    QString label;
    // A Material icon name.
    QString icon;
    // The switchable module it belongs to; empty for none.
    QString moduleId;

    bool operator==(const SidebarDestination& other) const = default;
};
