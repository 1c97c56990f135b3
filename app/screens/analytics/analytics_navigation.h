#pragma once

#include <QString>

#include <functional>

class AppState;
class QWidget;

// How the KPI panel and the risk center open what lies behind a tile or a line: pushed over
// the panel, which reads its figures again when the page closes.
class AnalyticsNavigation {
public:
    // Takes the page over; `onReturn` runs once the page is gone, if `from` is still alive.
    static void push(QWidget* from, QWidget* page, std::function<void()> onReturn);
    // The sidebar destination's page (its switched-off notice when its module is off); null
    // when no destination has the id or this machine does not offer it.
    static QWidget* destinationPage(const QString& id, AppState& state);
};
