#include "screens/taseron/taseron_list_screen.h"

#include "operations/taseron_operations.h"
#include "providers/app_state.h"
#include "screens/persons/employees_screen.h"
#include "screens/taseron/taseron_list_model.h"
#include "screens/taseron/taseron_quick_view.h"
#include "screens/taseron/taseron_screen.h"
#include "widgets/page_stack.h"

TaseronListScreen::TaseronListScreen(AppState& state, QWidget* parent)
    : WorkerListPage(state,
                     {QStringLiteral("Taşeron"),
                      QStringLiteral("taseron"),
                      QStringLiteral("Taşeron firmaları ve saha ekiplerini yönet"),
                      TaseronListProxy::sortLabels(),
                      {},
                      {},
                      QStringLiteral("engineering"),
                      QStringLiteral("Kişiler'de bir tedarikçiyi düzenleyip \"Bu bir taşeron "
                                     "firması\" işaretleyerek buraya ekleyebilirsin."),
                      QStringLiteral("Taşeron ekipleri okunamadı"),
                      QStringLiteral("taseron_calisanlari"),
                      false,
                      QStringLiteral("Kişiler'e git"),
                      QStringLiteral("people")},
                     parent)
{
    m_model = new TaseronListModel(this);
    m_proxy = new TaseronListProxy(m_model, this);
    m_quickView = new TaseronQuickView(this);
    connect(m_quickView, &TaseronQuickView::closeRequested, this,
            &TaseronListScreen::clearSelection);
    connect(m_quickView, &TaseronQuickView::openRequested, this, &TaseronListScreen::openWorker);
    attach(m_proxy, m_quickView);
}

QCoro::Task<WorkerListPage::Store> TaseronListScreen::readFigures()
{
    QHash<qint64, QList<TaseronCalisani>> crews = co_await TaseronOperations::crews();
    Store store = [this, crews = std::move(crews)]() mutable {
        m_model->setCrews(std::move(crews));
    };
    co_return store;
}

void TaseronListScreen::showInPanel(const Employee& worker)
{
    m_quickView->setFirm(worker, m_model->crewOf(*worker.id));
}

QWidget* TaseronListScreen::pageFor(const Employee& worker)
{
    return new TaseronScreen(worker, &appState());
}

void TaseronListScreen::emptyActionTriggered()
{
    PageStack::pushOver(this, new EmployeesScreen(appState()));
}
