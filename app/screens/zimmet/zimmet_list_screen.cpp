/*
 * Adapts the shared worker list to equipment assignments: the constructor supplies the texts and
 * sort labels, the overrides supply the read, the side panel, the worker's page and the export.
 * Panel and export use what the model already holds and read nothing again.
 */
#include "screens/zimmet/zimmet_list_screen.h"

#include "operations/zimmet_operations.h"
#include "providers/app_state.h"
#include "screens/zimmet/zimmet_list_model.h"
#include "screens/zimmet/zimmet_quick_view.h"
#include "screens/zimmet/zimmet_screen.h"
#include "widgets/export_share.h"

ZimmetListScreen::ZimmetListScreen(AppState& state, QWidget* parent)
    : WorkerListOf(
          state,
          {QStringLiteral("Zimmet"), QStringLiteral("zimmet"),
           QStringLiteral("Çalışanlara verilen ekipman ve KKD takibi"),
           ZimmetListProxy::sortLabels(), QStringLiteral("checkroom"),
           QStringLiteral("Kişiler sekmesinden çalışan ekleyip zimmet takibi başlatabilirsin."),
           QStringLiteral("Zimmetler okunamadı"), QStringLiteral("zimmet_kayitlari"), true},
          parent)
{}

QCoro::Task<WorkerListPage::Store> ZimmetListScreen::readFigures()
{
    ZimmetOperations::ByWorker items = co_await ZimmetOperations::byWorker(appState().employees());
    // The model stays untouched until this closure is run. It is mutable so that the items can be
    // moved out rather than copied, which also means that it can deliver them just once.
    Store store = [this, items = std::move(items)]() mutable {
        model()->setItems(std::move(items));
    };
    co_return store;
}

void ZimmetListScreen::showInPanel(const Employee& worker)
{
    // Dereferences the id, so the worker must have one.
    quickView()->setWorker(worker, model()->itemsOf(*worker.id));
}

QWidget* ZimmetListScreen::pageFor(const Employee& worker)
{
    return new ZimmetScreen(worker);
}

bool ZimmetListScreen::canExport() const
{
    return model()->hasAnyItem();
}

void ZimmetListScreen::exportList()
{
    // The task is not awaited and the path it yields is dropped; a caller that needs the path uses
    // exportCsv().
    exportCsv();
}

QCoro::Task<QString> ZimmetListScreen::exportCsv()
{
    // The items come from the last read but the names from the current employees, so a person
    // removed in between is written as "Bilinmeyen".
    return saveCsv(this, QStringLiteral("Orvanta_Zimmet"), ZimmetListModel::csvHeaders(),
                   ZimmetListModel::csvRows(model()->loaded(), appState().employees()),
                   QStringLiteral("Zimmet"));
}
