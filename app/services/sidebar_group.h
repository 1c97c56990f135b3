#pragma once

#include <QList>
#include <QString>

#include "services/sidebar_destination.h"

// A titled group of sidebar destinations in display order.
struct SidebarGroup {
    QString title;
    QList<SidebarDestination> destinations;

    bool operator==(const SidebarGroup& other) const = default;
};
