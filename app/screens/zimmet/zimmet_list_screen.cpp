#include "screens/zimmet/zimmet_list_screen.h"

#include "operations/zimmet_operations.h"
#include "providers/app_state.h"
#include "screens/zimmet/zimmet_list_model.h"
#include "screens/zimmet/zimmet_quick_view.h"
#include "screens/zimmet/zimmet_screen.h"
#include "widgets/export_share.h"

ZimmetListScreen::ZimmetListScreen(AppState& state, QWidget* parent)
    : WorkerListPage(
          state,
          {QStringLiteral("Zimmet"), QStringLiteral("zimmet"),
           QStringLiteral("Çalışanlara verilen ekipman ve KKD takibi"),
           ZimmetListProxy::sortLabels(), ZimmetListProxy::filterKeys(),
           workerFilterLabels<ZimmetListProxy>(), QStringLiteral("checkroom"),
           QStringLiteral("Kişiler sekmesinden çalışan ekleyip zimmet takibi başlatabilirsin."),
           QStringLiteral("Zimmetler okunamadı"), QStringLiteral("zimmet_kayitlari"), true},
          parent)
{
    m_model = new ZimmetListModel(this);
    m_proxy = new ZimmetListProxy(m_model, this);
    m_quickView = new ZimmetQuickView(this);
    connect(m_quickView, &ZimmetQuickView::closeRequested, this, &ZimmetListScreen::clearSelection);
    connect(m_quickView, &ZimmetQuickView::openRequested, this, &ZimmetListScreen::openWorker);
    attach(m_proxy, m_quickView);
}

QCoro::Task<WorkerListPage::Store> ZimmetListScreen::readFigures()
{
    ZimmetOperations::ByWorker items = co_await ZimmetOperations::byWorker(appState().employees());
    Store store = [this, items = std::move(items)]() mutable {
        m_model->setItems(std::move(items));
    };
    co_return store;
}

void ZimmetListScreen::showInPanel(const Employee& worker)
{
    m_quickView->setWorker(worker, m_model->itemsOf(*worker.id));
}

QWidget* ZimmetListScreen::pageFor(const Employee& worker)
{
    return new ZimmetScreen(worker);
}

bool ZimmetListScreen::canExport() const
{
    return m_model->hasAnyItem();
}

void ZimmetListScreen::exportList()
{
    exportCsv();
}

QCoro::Task<QString> ZimmetListScreen::exportCsv()
{
    return shareCsv(this, QStringLiteral("Orvanta_Zimmet"), ZimmetListModel::csvHeaders(),
                    ZimmetListModel::csvRows(m_model->loaded(), appState().employees()),
                    QStringLiteral("Zimmet"));
}
