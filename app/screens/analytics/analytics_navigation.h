#pragma once

#include <QString>

class AppState;
class QWidget;

// What the KPI panel and the risk center open behind a tile or a line; they push it over
// themselves with pushThenReload, reading their figures again when the page closes.
class AnalyticsNavigation {
public:
    // The sidebar destination's page (its switched-off notice when its module is off); null
    // when no destination has the id or this machine does not offer it.
    static QWidget* destinationPage(const QString& id, AppState& state);
};
