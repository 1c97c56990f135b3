#include "screens/dashboard/dashboard_navigation.h"

#include <QPointer>

#include "providers/app_state.h"
#include "screens/shell/destination_pages.h"
#include "services/navigation_table.h"
#include "widgets/page_stack.h"
#include "widgets/still_shown.h"

bool DashboardNavigation::pushDestination(QWidget* from, const QString& id, AppState& state)
{
    const auto destination = NavigationTable::find(NavigationTable::sidebarGroups(true, true), id);
    PageStack* stack = PageStack::of(from);
    if (!destination || !stack) {
        return false;
    }
    QWidget* page = DestinationPages::build(*destination, &state);
    QPointer<QWidget> card(from);
    QPointer<AppState> watched(&state);
    // Popping deletes the page.
    QObject::connect(page, &QObject::destroyed, from, [card, watched] {
        if (watched && isStillShown(card)) {
            emit watched->changed();
        }
    });
    stack->push(page);
    return true;
}
