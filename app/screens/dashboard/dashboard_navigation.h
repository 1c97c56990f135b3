#pragma once

#include <QString>

class AppState;
class QWidget;

// Opens pages from the dashboard's cards and tiles on the nearest page stack. With a state to
// notify, closing the page while the card is still shown makes the app state tell its
// watchers, so the dashboard counts again.
class DashboardNavigation {
public:
    // Takes the page over; false (and the page deleted) when no stack holds `from`.
    static bool pushPage(QWidget* from, QWidget* page, AppState* notify);
    // The destination's page, or its switched-off notice; notifies on close. False when no
    // destination has the id or no stack holds `from`.
    static bool pushDestination(QWidget* from, const QString& id, AppState& state);
};
