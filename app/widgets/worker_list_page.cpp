/*
 * Joins a kind's model, proxy and side panel to a list frame and keeps them fed from two sources.
 * The workers come from AppState and are set again at every change of it; the figures come from
 * readFigures(), whose Store the frame's read runs to put them into the model. A tap goes to the
 * side panel first and opens the worker's page when the panel does not take it. attach() must have
 * run before the other methods, since they use the frame, split and proxy it sets.
 */
#include "widgets/worker_list_page.h"

#include <QToolButton>

#include "providers/app_state.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/app_error.h"
#include "utils/friendly_error.h"
#include "widgets/list_screen_frame.h"
#include "widgets/push_then_reload.h"
#include "widgets/quick_view_split.h"
#include "widgets/sort_menu_button.h"
#include "widgets/still_shown.h"
#include "widgets/worker_figure_model.h"
#include "widgets/worker_figure_proxy.h"
#include "widgets/worker_rows.h"

// The base takes the title before m_setup is moved from the same parameter, as bases are
// initialised first.
WorkerListPage::WorkerListPage(AppState& state, Setup setup, QWidget* parent)
    : ShellPage(setup.title, parent), m_state(state), m_setup(std::move(setup))
{
    setObjectName(m_setup.name + QStringLiteral("ListScreen"));
}

// The proxy is stored first, because the chip callbacks, the panel and takeWorkers() all reach the
// model through it. The split comes after the frame it wraps, and finish() comes last, when the
// delegate, the signals and the workers are in place.
void WorkerListPage::attach(WorkerFigureModel* model, WorkerFigureProxy* proxy, QWidget* panel)
{
    m_proxy = proxy;
    ListScreenFrame::Spec spec{.subtitle = m_setup.subtitle,
                               .name = m_setup.name,
                               .sortLabels = m_setup.sortLabels,
                               .selectable = false,
                               .exports = m_setup.exports,
                               .margins = {16, 8, 16, 8},
                               .failure = {.name = m_setup.name + QStringLiteral("ListError"),
                                           .title = m_setup.failureTitle},
                               .tables = {m_setup.table},
                               .load = [this] { load(); },
                               .listName = m_setup.name + QStringLiteral("List"),
                               .emptyIcon = m_setup.emptyIcon,
                               .emptyText = m_setup.emptyText,
                               .emptyName = m_setup.name + QStringLiteral("ListEmpty"),
                               .addKey = false};
    if (!m_setup.emptyActionText.isEmpty()) {
        // The empty state's button alone: no add button, no Ctrl+N.
        spec.add = [this] { emptyActionTriggered(); };
        spec.firstText = m_setup.emptyActionText;
        spec.firstName = m_setup.name + QStringLiteral("EmptyAction");
        spec.firstIcon =
            MaterialIcons::icon(m_setup.emptyActionIcon, AppTheme::current().scheme.onPrimary, 18);
    }
    m_frame = new ListScreenFrame(this, body(), model, proxy, std::move(spec));
    // The frame's own retry would only read the figures, and fail again on the same workers.
    m_frame->body()->read()->setRetry([this] { retry(); });
    connect(m_frame->actions(), &ListActionRow::sortChosen, this, &WorkerListPage::chooseSort);
    connect(m_frame->actions(), &ListActionRow::exportRequested, this, [this] { exportList(); });

    const QList<WorkerFigureChip>& rules = proxy->chipRules();
    if (!rules.isEmpty()) {
        QList<ListScreenFrame::Chip> chips;
        // A chip is known to the frame by its place in the rules: choosing the third sends 2,
        // which is turned back into that rule's key. The rules must therefore keep their order
        // after this.
        for (int i = 0; i < rules.size(); ++i) {
            chips.append(
                {i, rules[i].label, m_setup.name + QStringLiteral("Filter_") + rules[i].key});
        }
        m_frame->addChips(chips, [this] { return chipOf(m_proxy->filterKey()); });
        connect(m_frame, &ListScreenFrame::chipChosen, this,
                [this](int key) { chooseFilter(m_proxy->chipRules().value(key).key); });
    }

    RecordListView* list = m_frame->list();
    // The lambda looks m_split up when it is called, since the split is made only further down.
    list->setItemDelegate(new WorkerRowDelegate([this] { return m_split->selected(); }, list));
    m_frame->opensWith<Employee>([this](const Employee& worker) { tapWorker(worker); });

    m_split = new QuickViewSplit(this, m_frame, 5);
    // The result tells the split whether the id still has a worker in the model; false leaves the
    // panel's contents as they were.
    m_split->setPanel(panel, [this](qint64 id) {
        const std::optional<Employee> worker = m_proxy->figures()->workerById(id);
        if (worker) {
            showInPanel(*worker);
        }
        return worker.has_value();
    });
    // The button is judged again at each refresh, so it is hidden while the body is not ready,
    // even if canExport() holds from an earlier read.
    connect(m_frame, &ListScreenFrame::refreshed, this, [this] {
        if (QToolButton* exporting = exportButton()) {
            exporting->setVisible(m_frame->body()->isReady() && canExport());
        }
    });

    connect(&m_state, &AppState::changed, this, &WorkerListPage::takeWorkers);
    // The signal reports later changes only, so the workers already in the state are taken once by
    // hand.
    takeWorkers();
    m_frame->finish();
}

QToolButton* WorkerListPage::exportButton() const
{
    return m_frame->actions()->exportButton();
}

std::optional<qint64> WorkerListPage::selectedId() const
{
    return m_split->selected();
}

bool WorkerListPage::isLoading() const
{
    return m_frame->isLoading();
}

// The figures are not stored by the read itself but by the Store it returns, which the frame gets
// together with the function that runs it. loaded() is emitted only when the frame reports true.
QCoro::Task<> WorkerListPage::load()
{
    const std::function<void(Store)> take = [](Store store) { store(); };
    if (co_await m_frame->read<Store>(readAll(), take)) {
        emit loaded();
    }
}

// Thrown inside a coroutine, the error is kept in the task and surfaces where the task is awaited,
// so it reaches the frame like a failure of readFigures().
QCoro::Task<WorkerListPage::Store> WorkerListPage::readAll()
{
    // Workers not read are no empty list, which would invite adding one.
    if (const std::optional<QString> unread = m_state.personsUnreadReason()) {
        throw AppError(*unread);
    }
    co_return co_await readFigures();
}

QCoro::Task<> WorkerListPage::retry()
{
    if (m_state.personsUnreadReason()) {
        // The page may be destroyed while the state loads, and after that no member may be
        // touched, hence the check before m_frame is used.
        const QPointer<QWidget> self(this);
        co_await m_state.load();
        if (!isStillShown(self)) {
            co_return;
        }
    }
    // Reached also when the workers still could not be read: readAll() then throws the new reason.
    m_frame->requestLoad();
}

void WorkerListPage::takeWorkers()
{
    m_proxy->figures()->setWorkers(m_state.employees());
}

int WorkerListPage::chipOf(const QString& key) const
{
    const QList<WorkerFigureChip>& rules = m_proxy->chipRules();
    for (int i = 0; i < rules.size(); ++i) {
        if (rules[i].key == key) {
            return i;
        }
    }
    return -1;
}

// An unknown key changes nothing, so the proxy keeps its filter. The filter is set before the
// refresh because the frame's chip callback reads the chosen key back from the proxy.
void WorkerListPage::chooseFilter(const QString& key)
{
    if (chipOf(key) < 0) {
        return;
    }
    m_proxy->setFilterKey(key);
    m_frame->refresh();
}

// The button is set too, as the call need not come from its menu. The index is a
// WorkerFigureProxy::Sort, 0 for the figure and 1 for the name, so sortLabels must be in that
// order.
void WorkerListPage::chooseSort(int index)
{
    m_frame->actions()->sortButton()->setSelectedIndex(index);
    m_proxy->setSortIndex(index);
}

void WorkerListPage::tapWorker(const Employee& worker)
{
    // False means the split did not take the worker, and the page is opened instead.
    if (!m_split->choose(worker.id)) {
        openWorker(worker);
    }
}

void WorkerListPage::clearSelection()
{
    m_split->clear();
}

void WorkerListPage::openWorker(const Employee& worker)
{
    QWidget* page = pageFor(worker);
    // Whatever was recorded there, the figures are read again.
    pushThenReload(this, page, [this] { m_frame->requestLoad(); });
}
