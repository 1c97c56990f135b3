#include "screens/leave/leave_list_screen.h"

#include "operations/leave_operations.h"
#include "providers/app_state.h"
#include "screens/leave/leave_list_model.h"
#include "screens/leave/leave_screen.h"
#include "screens/leave/leave_quick_view.h"

namespace {

QStringList leaveFilterLabels()
{
    QStringList labels;
    for (const QString& key : LeaveListProxy::filterKeys()) {
        labels << LeaveListProxy::filterLabel(key);
    }
    return labels;
}

}  // namespace

LeaveListScreen::LeaveListScreen(AppState& state, QWidget* parent)
    : WorkerListPage(
          state,
          {QStringLiteral("İzinler"), QStringLiteral("leave"),
           QStringLiteral("Kıdem bazlı izin hakedişi ve bakiyeler"), LeaveListProxy::sortLabels(),
           LeaveListProxy::filterKeys(), leaveFilterLabels(), QStringLiteral("beach_access"),
           QStringLiteral("Kişiler sekmesinden çalışan ekleyip izin takibi başlatabilirsin."),
           QStringLiteral("İzinler okunamadı"), QStringLiteral("leave_records")},
          parent)
{
    m_model = new LeaveListModel(this);
    m_proxy = new LeaveListProxy(m_model, this);
    m_quickView = new LeaveQuickView(this);
    connect(m_quickView, &LeaveQuickView::closeRequested, this, &LeaveListScreen::clearSelection);
    connect(m_quickView, &LeaveQuickView::openRequested, this, &LeaveListScreen::openWorker);
    attach(m_proxy, m_quickView);
}

QCoro::Task<WorkerListPage::Store> LeaveListScreen::readFigures()
{
    QHash<qint64, LeaveBalance> balances =
        co_await LeaveOperations::balances(appState().employees());
    Store store = [this, balances = std::move(balances)]() mutable {
        m_model->setBalances(std::move(balances));
    };
    co_return store;
}

void LeaveListScreen::setWorkers(const QList<Employee>& workers)
{
    m_model->setWorkers(workers);
}

std::optional<Employee> LeaveListScreen::workerById(qint64 personId) const
{
    return m_model->workerById(personId);
}

Employee LeaveListScreen::workerAtSourceRow(int row) const
{
    return m_model->at(row);
}

QString LeaveListScreen::filterKey() const
{
    return m_proxy->filterKey();
}

void LeaveListScreen::applyFilter(const QString& key)
{
    m_proxy->setFilterKey(key);
}

void LeaveListScreen::applySort(int index)
{
    m_proxy->setSortIndex(index);
}

void LeaveListScreen::showInPanel(const Employee& worker)
{
    m_quickView->setWorker(worker, m_model->balanceOf(*worker.id));
}

QWidget* LeaveListScreen::pageFor(const Employee& worker)
{
    return new LeaveScreen(worker);
}
