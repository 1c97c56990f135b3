#pragma once

#include <QWidget>

#include "services/sidebar_destination.h"

class AppState;

// Builds what a destination opens: its screen, or the switched-off page while its module is
// off. Destinations whose screens are not in the program yet open a placeholder under their
// label.
class DestinationPages {
public:
    // `state`: what the screens read and write through; without it they show placeholders.
    static QWidget* build(const SidebarDestination& destination, AppState* state);
    // The destination's own screen, whatever its module's switch says.
    static QWidget* buildScreen(const SidebarDestination& destination, AppState* state);
};
