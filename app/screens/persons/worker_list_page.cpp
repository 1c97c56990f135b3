/*
 * Runs a page that lists workers with a figure each, beside a panel for the chosen one. The
 * constructor builds the widgets from a Setup; attach() then gives the page its proxy and panel
 * and starts the first read, and must come before a click, filter or refresh, as those go through
 * m_proxy. Workers come from AppState and figures from load(), and both paths end in refresh(),
 * which brings the chips, the export button, the results and the panel in line with the proxy.
 */
#include "screens/persons/worker_list_page.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "operations/data_changes.h"
#include "providers/app_state.h"
#include "screens/persons/worker_figure_model.h"
#include "screens/persons/worker_figure_proxy.h"
#include "screens/persons/worker_rows.h"
#include "theme/app_theme.h"
#include "widgets/chip_scroll_row.h"
#include "theme/material_icons.h"
#include "widgets/empty_state.h"
#include "widgets/list_action_row.h"
#include "widgets/list_page_body.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/page_stack.h"
#include "widgets/quick_view_split.h"
#include "widgets/record_list_view.h"
#include "widgets/sort_menu_button.h"
#include "widgets/variant_button.h"

namespace {

constexpr int kWorkerChipRowHeight = 46;

}  // namespace

// The base takes the title before setup is moved into the member; from then on the body has to
// read m_setup, since setup may have been emptied.
WorkerListPage::WorkerListPage(AppState& state, Setup setup, QWidget* parent)
    : ShellPage(setup.title, parent), m_state(state), m_setup(std::move(setup))
{
    setObjectName(m_setup.name + QStringLiteral("ListScreen"));
    const auto& scheme = AppTheme::current().scheme;

    auto* actionsRow = new QWidget(this);
    QHBoxLayout* actions = moduleSubtitleRow(m_setup.subtitle, actionsRow);
    actionsRow->setLayout(actions);
    ListActionRow::Options options;
    options.name = m_setup.name;
    options.sortLabels = m_setup.sortLabels;
    options.exports = m_setup.exports;
    m_actions = new ListActionRow(options, actionsRow);
    connect(m_actions, &ListActionRow::sortChosen, this, &WorkerListPage::chooseSort);
    connect(m_actions, &ListActionRow::exportRequested, this, [this] { exportList(); });
    actions->addWidget(m_actions);
    body()->addWidget(actionsRow);

    m_body = new ListPageBody(
        this, {16, 8, 16, 8},
        {.name = m_setup.name + QStringLiteral("ListError"), .title = m_setup.failureTitle});
    body()->addWidget(m_body, 1);
    QVBoxLayout* column = m_body->column();

    if (!m_setup.filterKeys.isEmpty()) {
        auto* chipScroll = new ChipScrollRow(kWorkerChipRowHeight, m_body->content());
        auto* chips = new QButtonGroup(this);
        for (int i = 0; i < m_setup.filterKeys.size(); ++i) {
            // The click handler keeps its own copy of the key, as this variable is gone when the
            // click comes.
            const QString key = m_setup.filterKeys[i];
            QPushButton* chip =
                chipScroll->addChip(m_setup.filterLabels.value(i),
                                    m_setup.name + QStringLiteral("Filter_") + key, chips);
            m_chips.insert(key, chip);
            connect(chip, &QPushButton::clicked, this, [this, key] { chooseFilter(key); });
        }
        chipScroll->finish();
        column->addWidget(chipScroll);
    }

    QWidget* results = m_body->placedResults();
    m_split = new QuickViewSplit(this, column, results, 5);
    m_list = new RecordListView(results);
    m_list->setObjectName(m_setup.name + QStringLiteral("List"));
    m_list->setUniformItemSizes(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setItemDelegate(new WorkerRowDelegate([this] { return m_split->selected(); }, m_list));
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (const Employee* worker = m_proxy->figures()->recordAt(index)) {
            tapWorker(*worker);
        }
    });
    QPushButton* emptyAction = nullptr;
    if (!m_setup.emptyActionText.isEmpty()) {
        emptyAction =
            variantButton(m_setup.name + QStringLiteral("EmptyAction"), QStringLiteral("filled"),
                          nullptr, m_setup.emptyActionText,
                          MaterialIcons::icon(m_setup.emptyActionIcon, scheme.onPrimary, 18));
        connect(emptyAction, &QPushButton::clicked, this, [this] { emptyActionTriggered(); });
    }
    auto* empty = new EmptyState(m_setup.emptyIcon, QStringLiteral("Kayıt yok"), m_setup.emptyText,
                                 emptyAction, results);
    empty->setObjectName(m_setup.name + QStringLiteral("ListEmpty"));
    m_body->setResults(m_list, empty);
}

// The order counts: the model and the panel are in place before takeWorkers() fills the rows and
// calls refresh(). A second call would connect the signals again, so a page is attached once.
void WorkerListPage::attach(WorkerFigureProxy* proxy, QWidget* panel)
{
    m_proxy = proxy;
    m_list->setModel(m_proxy);
    m_split->setPanel(panel, [this](qint64 id) {
        // The selected worker may have left the list since the choice; false tells the split that
        // there is nobody to show.
        const std::optional<Employee> worker = m_proxy->figures()->workerById(id);
        if (worker) {
            showInPanel(*worker);
        }
        return worker.has_value();
    });

    if (QAbstractButton* first = m_chips.value(m_setup.filterKeys.value(0))) {
        first->setChecked(true);
    }
    connect(&m_state, &AppState::changed, this, &WorkerListPage::takeWorkers);
    connect(&DataChanges::instance(), &DataChanges::changed, this,
            [this](const QStringList& tables) {
                // Changes reported for other tables start no read.
                if (tables.contains(m_setup.table)) {
                    requestLoad();
                }
            });
    ListPageBody::refreshOn(m_proxy, this, [this] { refresh(); });
    takeWorkers();
    // Once the page is in place: a result for a page not yet shown would be dropped.
    requestLoad();
}

QToolButton* WorkerListPage::exportButton() const
{
    return m_actions->exportButton();
}

std::optional<qint64> WorkerListPage::selectedId() const
{
    return m_split->selected();
}

void WorkerListPage::requestLoad()
{
    m_loadCall.request();
}

bool WorkerListPage::isLoading() const
{
    return m_body->isLoading();
}

QCoro::Task<> WorkerListPage::load()
{
    const QPointer<QWidget> self(this);
    // readFigures() leads to a Store, a callable that take simply runs to put the figures in
    // place. The QPointer turns null if the page is destroyed during the wait. When run() gives
    // false, refresh() is skipped and loaded() is not sent.
    const std::function<void(Store)> take = [](Store store) { store(); };
    if (co_await m_body->read()->run(self, readFigures(), take)) {
        refresh();
        emit loaded();
    }
}

void WorkerListPage::takeWorkers()
{
    m_proxy->figures()->setWorkers(m_state.employees());
    refresh();
}

void WorkerListPage::refresh()
{
    // The chip follows the proxy's key, so a filter set from code also shows as chosen.
    if (QAbstractButton* chip = m_chips.value(m_proxy->filterKey())) {
        chip->setChecked(true);
    }
    if (QToolButton* exporting = m_actions->exportButton()) {
        exporting->setVisible(m_body->isReady() && canExport());
    }
    m_body->showResults(m_proxy->rowCount() > 0);
    m_split->refresh();
    // The selection is kept in the split and not in the model, so no model signal repaints the
    // rows when it moves.
    m_list->viewport()->update();
}

void WorkerListPage::chooseFilter(const QString& key)
{
    // The proxy's rule lets everyone through for a key it has no chip for, so an unknown key is
    // stopped here and the old filter stays.
    if (!m_setup.filterKeys.contains(key)) {
        return;
    }
    m_proxy->setFilterKey(key);
    refresh();
}

void WorkerListPage::chooseSort(int index)
{
    m_actions->sortButton()->setSelectedIndex(index);
    // The number is the place in the sort labels: the proxy takes 1 as by name and other numbers
    // as by figure, so the labels have to stand in that order.
    m_proxy->setSortIndex(index);
}

void WorkerListPage::tapWorker(const Employee& worker)
{
    // False means the split took no choice, and the worker opens as a page instead.
    if (!m_split->choose(worker.id)) {
        openWorker(worker);
        return;
    }
    refresh();
}

void WorkerListPage::clearSelection()
{
    m_split->clear();
    refresh();
}

void WorkerListPage::openWorker(const Employee& worker)
{
    // The reload is tied to this list as its context, so the connection goes away if the list is
    // destroyed before the page.
    QWidget* page = pageFor(worker);
    // Whatever was recorded there, the figures are read again.
    connect(page, &QObject::destroyed, this, [this] { requestLoad(); });
    PageStack::pushOver(this, page);
}
