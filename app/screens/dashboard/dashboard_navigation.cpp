/*
 * Puts a page on the stack that holds the calling widget and, if asked, reports its closing
 * through the app state, which makes the dashboard read again.
 */
#include "screens/dashboard/dashboard_navigation.h"

#include <QPointer>

#include "operations/client_offers.h"
#include "providers/app_state.h"
#include "screens/shell/destination_pages.h"
#include "services/navigation_table.h"
#include "widgets/page_stack.h"
#include "widgets/still_shown.h"

bool DashboardNavigation::pushPage(QWidget* from, QWidget* page, AppState* notify)
{
    PageStack* stack = PageStack::of(from);
    if (!stack) {
        // The page was handed over and no stack will own it, so it would leak here.
        delete page;
        return false;
    }
    if (notify) {
        QPointer<QWidget> card(from);
        QPointer<AppState> watched(notify);
        // Popping deletes the page.
        QObject::connect(page, &QObject::destroyed, from, [card, watched] {
            // Both may be gone or hidden by the time the page dies, for instance when the whole
            // window closes.
            if (watched && isStillShown(card)) {
                emit watched->changed();
            }
        });
    }
    stack->push(page);
    return true;
}

bool DashboardNavigation::pushDestination(QWidget* from, const QString& id, AppState& state)
{
    const auto destination = NavigationTable::find(NavigationTable::sidebarGroups(true, true), id);
    // The stack is checked before the page is built, so none is made only to be deleted by
    // pushPage.
    if (!destination || !ClientOffers::offers(id) || !PageStack::of(from)) {
        return false;
    }
    return pushPage(from, DestinationPages::build(*destination, &state), &state);
}
