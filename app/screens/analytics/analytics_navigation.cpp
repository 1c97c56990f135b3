#include "screens/analytics/analytics_navigation.h"

#include <QWidget>

#include "operations/client_offers.h"
#include "screens/shell/destination_pages.h"
#include "services/navigation_table.h"

QWidget* AnalyticsNavigation::destinationPage(const QString& id, AppState& state)
{
    const auto destination = NavigationTable::find(NavigationTable::sidebarGroups(true, true), id);
    if (!destination || !ClientOffers::offers(id)) {
        return nullptr;
    }
    return DestinationPages::build(*destination, &state);
}
