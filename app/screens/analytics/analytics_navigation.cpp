#include "screens/analytics/analytics_navigation.h"

#include <QPointer>
#include <QWidget>

#include "operations/client_offers.h"
#include "screens/shell/destination_pages.h"
#include "services/navigation_table.h"
#include "widgets/page_stack.h"

void AnalyticsNavigation::push(QWidget* from, QWidget* page, std::function<void()> onReturn)
{
    const QPointer<QWidget> opener(from);
    // Popping (or closing the window of a page shown on its own) deletes the page.
    QObject::connect(page, &QObject::destroyed, from, [opener, onReturn = std::move(onReturn)] {
        if (opener && onReturn) {
            onReturn();
        }
    });
    PageStack::pushOver(from, page);
}

QWidget* AnalyticsNavigation::destinationPage(const QString& id, AppState& state)
{
    const auto destination = NavigationTable::find(NavigationTable::sidebarGroups(true, true), id);
    if (!destination || !ClientOffers::offers(id)) {
        return nullptr;
    }
    return DestinationPages::build(*destination, &state);
}
