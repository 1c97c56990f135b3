#pragma once

#include <QString>

#include <optional>

#include "content/help_topic.h"
#include "services/sidebar_destination.h"

// One row of the command palette: a destination under its group's title, or a help topic
// under "Yardım".
struct PaletteEntry {
    QString group;
    std::optional<SidebarDestination> destination;
    std::optional<HelpTopic> topic;
};
