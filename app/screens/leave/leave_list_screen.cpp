/*
 * Fills the shared worker list with leave balances: readFigures fetches them for the current
 * employees and returns a closure that puts them into the model. The side panel then takes its
 * balance from that model, while the full page gets only the worker.
 */
#include "screens/leave/leave_list_screen.h"

#include "operations/leave_operations.h"
#include "providers/app_state.h"
#include "screens/leave/leave_list_model.h"
#include "screens/leave/leave_screen.h"
#include "screens/leave/leave_quick_view.h"

LeaveListScreen::LeaveListScreen(AppState& state, QWidget* parent)
    : WorkerListOf(
          state,
          {QStringLiteral("İzinler"), QStringLiteral("leave"),
           QStringLiteral("Kıdem bazlı izin hakedişi ve bakiyeler"), LeaveListProxy::sortLabels(),
           QStringLiteral("beach_access"),
           QStringLiteral("Kişiler sekmesinden çalışan ekleyip izin takibi başlatabilirsin."),
           QStringLiteral("İzinler okunamadı"), QStringLiteral("leave_records")},
          parent)
{}

QCoro::Task<WorkerListPage::Store> LeaveListScreen::readFigures()
{
    QHash<qint64, LeaveBalance> balances =
        co_await LeaveOperations::balances(appState().employees());
    // Reading and storing are separate steps: nothing in the model changes until this closure
    // runs. It moves the map out, so it is good for one call.
    Store store = [this, balances = std::move(balances)]() mutable {
        model()->setBalances(std::move(balances));
    };
    co_return store;
}

void LeaveListScreen::showInPanel(const Employee& worker)
{
    // The id is dereferenced unchecked, so the worker must have one.
    quickView()->setWorker(worker, model()->balanceOf(*worker.id));
}

QWidget* LeaveListScreen::pageFor(const Employee& worker)
{
    return new LeaveScreen(worker);
}
