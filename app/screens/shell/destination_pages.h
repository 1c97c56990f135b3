#pragma once

#include <QWidget>

#include "services/sidebar_destination.h"

class AppState;

// Builds what a destination opens: its screen, or the switched-off page while its module is
// off. Destinations whose screens are not in the program yet open a placeholder under their
// label.
class DestinationPages {
public:
    static QWidget* build(const SidebarDestination& destination);
    // The destination's own screen, whatever its module's switch says.
    static QWidget* buildScreen(const SidebarDestination& destination);
    // The state the screens that need one are built with; without it they stay placeholders.
    static void setAppState(AppState* state);
};
