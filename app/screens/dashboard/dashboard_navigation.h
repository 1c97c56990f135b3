#pragma once

#include <QString>

class AppState;
class QWidget;

// Opens a sidebar destination's page from a dashboard card on the nearest page stack; when
// that page closes while the card is still shown, the app state tells its watchers, so the
// dashboard counts again.
class DashboardNavigation {
public:
    // False when no destination has the id or no stack holds `from`.
    static bool pushDestination(QWidget* from, const QString& id, AppState& state);
};
