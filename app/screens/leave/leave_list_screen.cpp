#include "screens/leave/leave_list_screen.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "operations/data_changes.h"
#include "operations/leave_operations.h"
#include "providers/app_state.h"
#include "screens/leave/leave_list_model.h"
#include "screens/leave/leave_quick_view.h"
#include "screens/leave/leave_screen.h"
#include "screens/persons/worker_rows.h"
#include "theme/app_theme.h"
#include "utils/friendly_error.h"
#include "widgets/chip_scroll_row.h"
#include "widgets/empty_state.h"
#include "widgets/loading_stack.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/page_stack.h"
#include "widgets/record_list_view.h"
#include "widgets/sort_menu_button.h"
#include "widgets/still_shown.h"

namespace {

constexpr int kLeaveChipRowHeight = 46;

}  // namespace

LeaveListScreen::LeaveListScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("İzinler"), parent), m_state(state)
{
    setObjectName(QStringLiteral("leaveListScreen"));
    const auto& scheme = AppTheme::current().scheme;

    auto* actionsRow = new QWidget(this);
    auto* actions = new QHBoxLayout(actionsRow);
    actions->setContentsMargins(0, 0, 8, 0);
    actions->addWidget(
        moduleSubtitleBar(QStringLiteral("Kıdem bazlı izin hakedişi ve bakiyeler"), actionsRow), 1);
    m_sort = new SortMenuButton(LeaveListProxy::sortLabels(), 0, actionsRow);
    m_sort->setObjectName(QStringLiteral("leaveSortButton"));
    connect(m_sort, &SortMenuButton::optionSelected, this, &LeaveListScreen::chooseSort);
    actions->addWidget(m_sort);
    body()->addWidget(actionsRow);

    m_body = new LoadingStack(this);
    body()->addWidget(m_body, 1);
    m_content = new QWidget(m_body);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(16, 8, 16, 8);

    auto* chipScroll = new ChipScrollRow(kLeaveChipRowHeight, m_content);
    auto* chips = new QButtonGroup(this);
    for (const QString& key : LeaveListProxy::filterKeys()) {
        QPushButton* chip = chipScroll->addChip(LeaveListProxy::filterLabel(key),
                                                QStringLiteral("leaveFilter_") + key, chips);
        m_chips.insert(key, chip);
        connect(chip, &QPushButton::clicked, this, [this, key] { chooseFilter(key); });
    }
    chipScroll->finish();
    column->addWidget(chipScroll);

    auto* split = new QHBoxLayout;
    split->setSpacing(0);
    m_model = new LeaveListModel(this);
    m_proxy = new LeaveListProxy(m_model, this);
    m_results = new QStackedWidget(m_content);
    m_list = new RecordListView(m_results);
    m_list->setObjectName(QStringLiteral("leaveList"));
    m_list->setModel(m_proxy);
    m_list->setUniformItemSizes(true);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setItemDelegate(new WorkerRowDelegate([this] { return m_selected; }, m_list));
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        const QModelIndex source = m_proxy->mapToSource(index);
        if (source.isValid()) {
            tapWorker(m_model->at(source.row()));
        }
    });
    m_results->addWidget(m_list);
    m_empty = new EmptyState(
        QStringLiteral("beach_access"), QStringLiteral("Kayıt yok"),
        QStringLiteral("Kişiler sekmesinden çalışan ekleyip izin takibi başlatabilirsin."), nullptr,
        m_results);
    m_empty->setObjectName(QStringLiteral("leaveListEmpty"));
    m_results->addWidget(m_empty);
    split->addWidget(m_results, 5);

    m_divider = new QWidget(m_content);
    m_divider->setFixedWidth(1);
    m_divider->setAutoFillBackground(true);
    QPalette line = m_divider->palette();
    line.setColor(QPalette::Window, scheme.outlineVariant);
    m_divider->setPalette(line);
    split->addSpacing(8);
    split->addWidget(m_divider);
    m_quickView = new LeaveQuickView(m_content);
    connect(m_quickView, &LeaveQuickView::closeRequested, this, &LeaveListScreen::clearSelection);
    connect(m_quickView, &LeaveQuickView::openRequested, this, &LeaveListScreen::openWorker);
    split->addWidget(m_quickView);
    column->addLayout(split, 1);
    m_body->addWidget(m_content);

    m_chips.value(QStringLiteral("tumu"))->setChecked(true);
    connect(&m_state, &AppState::changed, this, &LeaveListScreen::takeWorkers);
    connect(&DataChanges::instance(), &DataChanges::changed, this,
            [this](const QStringList& tables) {
                if (tables.contains(QStringLiteral("leave_records"))) {
                    requestLoad();
                }
            });
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &LeaveListScreen::refresh);
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, &LeaveListScreen::refresh);
    connect(m_proxy, &QAbstractItemModel::rowsInserted, this, &LeaveListScreen::refresh);
    connect(m_proxy, &QAbstractItemModel::rowsRemoved, this, &LeaveListScreen::refresh);
    takeWorkers();
    // Once the page is in place: a result for a page not yet shown would be dropped.
    requestLoad();
}

bool LeaveListScreen::isWide() const
{
    return width() >= kWideFrom;
}

void LeaveListScreen::requestLoad()
{
    if (m_loadQueued) {
        return;
    }
    m_loadQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_loadQueued = false;
        load();
    });
}

QCoro::Task<> LeaveListScreen::load()
{
    const QPointer<QWidget> self(this);
    QHash<qint64, LeaveBalance> balances;
    std::exception_ptr failure;
    try {
        balances = co_await LeaveOperations::balances(m_state.employees());
    } catch (...) {
        failure = std::current_exception();
    }
    if (!isStillShown(self)) {
        co_return;
    }
    m_loading = false;
    if (failure) {
        // The reason shows in the list's place instead of a spinner that never ends.
        m_body->setFailure(friendlyError(failure), QStringLiteral("error_outline"),
                           QStringLiteral("leaveListError"), QStringLiteral("İzinler okunamadı"));
    } else {
        m_body->clearFailure();
        m_model->setBalances(std::move(balances));
    }
    refresh();
    emit loaded();
}

void LeaveListScreen::takeWorkers()
{
    m_model->setWorkers(m_state.employees());
    refresh();
}

void LeaveListScreen::refresh()
{
    m_body->showState(m_loading, m_content);
    m_chips.value(m_proxy->filterKey())->setChecked(true);
    m_results->setCurrentWidget(m_proxy->rowCount() > 0 ? static_cast<QWidget*>(m_list) : m_empty);
    std::optional<Employee> selected;
    if (m_selected) {
        selected = m_model->workerById(*m_selected);
        if (!selected) {
            // The worker is gone from the list (deleted, or no longer a worker).
            m_selected.reset();
        }
    }
    const bool panel = selected && isWide();
    if (selected) {
        m_quickView->setWorker(*selected, m_model->balanceOf(*m_selected));
    }
    m_quickView->setVisible(panel);
    m_divider->setVisible(panel);
    m_list->viewport()->update();
}

void LeaveListScreen::chooseFilter(const QString& key)
{
    if (!LeaveListProxy::filterKeys().contains(key)) {
        return;
    }
    m_proxy->setFilterKey(key);
    refresh();
}

void LeaveListScreen::chooseSort(int index)
{
    m_sort->setSelectedIndex(index);
    m_proxy->setSortIndex(index);
}

void LeaveListScreen::tapWorker(const Employee& worker)
{
    if (!isWide()) {
        openWorker(worker);
        return;
    }
    m_selected = worker.id;
    refresh();
}

void LeaveListScreen::clearSelection()
{
    m_selected.reset();
    refresh();
}

void LeaveListScreen::openWorker(const Employee& worker)
{
    auto* page = new LeaveScreen(worker);
    // Whatever was recorded there, the balances are read again.
    connect(page, &QObject::destroyed, this, [this] { requestLoad(); });
    PageStack::pushOver(this, page);
}

void LeaveListScreen::resizeEvent(QResizeEvent* event)
{
    ShellPage::resizeEvent(event);
    refresh();
}
