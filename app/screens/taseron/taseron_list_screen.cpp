/*
 * Supplies what the shared worker list needs to show subcontractor firms: its texts, the read of
 * the crews, the side panel's content and the page a firm opens. The crews go from one read into
 * the list model, and the panel later takes its firm's crew from there, so picking a firm starts
 * no read.
 */
#include "screens/taseron/taseron_list_screen.h"

#include "operations/taseron_operations.h"
#include "providers/app_state.h"
#include "screens/persons/employees_screen.h"
#include "screens/taseron/taseron_list_model.h"
#include "screens/taseron/taseron_quick_view.h"
#include "screens/taseron/taseron_screen.h"
#include "services/sidebar_bridge.h"
#include "widgets/page_stack.h"

TaseronListScreen::TaseronListScreen(AppState& state, QWidget* parent)
    : WorkerListOf(
          state,
          {QStringLiteral("Taşeron"), QStringLiteral("taseron"),
           QStringLiteral("Taşeron firmaları ve saha ekiplerini yönet"),
           TaseronListProxy::sortLabels(), QStringLiteral("engineering"),
           QStringLiteral("Kişiler'de bir tedarikçiyi düzenleyip \"Bu bir taşeron "
                          "firması\" işaretleyerek buraya ekleyebilirsin."),
           QStringLiteral("Taşeron ekipleri okunamadı"), QStringLiteral("taseron_calisanlari"),
           false, QStringLiteral("Kişiler'e git"), QStringLiteral("people")},
          parent)
{}

QCoro::Task<WorkerListPage::Store> TaseronListScreen::readFigures()
{
    QHash<qint64, QList<TaseronCalisani>> crews = co_await TaseronOperations::crews();
    // The closure moves the crews out of itself, so a Store is good for one run; a second would
    // hand the model a moved-from map.
    Store store = [this, crews = std::move(crews)]() mutable {
        model()->setCrews(std::move(crews));
    };
    co_return store;
}

void TaseronListScreen::showInPanel(const Employee& worker)
{
    // The id is dereferenced unchecked: the firm must be a stored one.
    quickView()->setFirm(worker, model()->crewOf(*worker.id));
}

QWidget* TaseronListScreen::pageFor(const Employee& worker)
{
    // Made without a parent, so the caller has to take the page over.
    return new TaseronScreen(worker, &appState());
}

void TaseronListScreen::emptyActionTriggered()
{
    // Through the shell, so that the sidebar and the breadcrumb name the page shown; a narrow
    // window has neither and takes the page over this one.
    if (!SidebarBridge::tryNavigate(QStringLiteral("kisiler"))) {
        PageStack::pushOver(this, new EmployeesScreen(appState()));
    }
}
