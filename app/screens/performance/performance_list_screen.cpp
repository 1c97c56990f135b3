#include "screens/performance/performance_list_screen.h"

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
#include "operations/performance_operations.h"
#include "providers/app_state.h"
#include "screens/performance/performance_list_model.h"
#include "screens/performance/performance_quick_view.h"
#include "screens/performance/performance_screen.h"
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

constexpr int kReviewChipRowHeight = 46;

}  // namespace

PerformanceListScreen::PerformanceListScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Performans"), parent), m_state(state)
{
    setObjectName(QStringLiteral("performanceListScreen"));
    const auto& scheme = AppTheme::current().scheme;

    auto* actionsRow = new QWidget(this);
    auto* actions = new QHBoxLayout(actionsRow);
    actions->setContentsMargins(0, 0, 8, 0);
    actions->addWidget(
        moduleSubtitleBar(QStringLiteral("Çeyreklik çalışan değerlendirmeleri"), actionsRow), 1);
    m_sort = new SortMenuButton(PerformanceListProxy::sortLabels(), 0, actionsRow);
    m_sort->setObjectName(QStringLiteral("performanceSortButton"));
    connect(m_sort, &SortMenuButton::optionSelected, this, &PerformanceListScreen::chooseSort);
    actions->addWidget(m_sort);
    body()->addWidget(actionsRow);

    m_body = new LoadingStack(this);
    body()->addWidget(m_body, 1);
    m_content = new QWidget(m_body);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(16, 8, 16, 8);

    auto* chipScroll = new ChipScrollRow(kReviewChipRowHeight, m_content);
    auto* chips = new QButtonGroup(this);
    for (const QString& key : PerformanceListProxy::filterKeys()) {
        QPushButton* chip = chipScroll->addChip(PerformanceListProxy::filterLabel(key),
                                                QStringLiteral("performanceFilter_") + key, chips);
        m_chips.insert(key, chip);
        connect(chip, &QPushButton::clicked, this, [this, key] { chooseFilter(key); });
    }
    chipScroll->finish();
    column->addWidget(chipScroll);

    auto* split = new QHBoxLayout;
    split->setSpacing(0);
    m_model = new PerformanceListModel(this);
    m_proxy = new PerformanceListProxy(m_model, this);
    m_results = new QStackedWidget(m_content);
    m_list = new RecordListView(m_results);
    m_list->setObjectName(QStringLiteral("performanceList"));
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
        QStringLiteral("insights"), QStringLiteral("Kayıt yok"),
        QStringLiteral("Kişiler sekmesinden çalışan ekleyip performans takibi başlatabilirsin."),
        nullptr, m_results);
    m_empty->setObjectName(QStringLiteral("performanceListEmpty"));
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
    m_quickView = new PerformanceQuickView(m_content);
    connect(m_quickView, &PerformanceQuickView::closeRequested, this,
            &PerformanceListScreen::clearSelection);
    connect(m_quickView, &PerformanceQuickView::openRequested, this,
            &PerformanceListScreen::openWorker);
    split->addWidget(m_quickView);
    column->addLayout(split, 1);
    m_body->addWidget(m_content);

    m_chips.value(QStringLiteral("tumu"))->setChecked(true);
    connect(&m_state, &AppState::changed, this, &PerformanceListScreen::takeWorkers);
    connect(&DataChanges::instance(), &DataChanges::changed, this,
            [this](const QStringList& tables) {
                if (tables.contains(QStringLiteral("performance_reviews"))) {
                    requestLoad();
                }
            });
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &PerformanceListScreen::refresh);
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, &PerformanceListScreen::refresh);
    connect(m_proxy, &QAbstractItemModel::rowsInserted, this, &PerformanceListScreen::refresh);
    connect(m_proxy, &QAbstractItemModel::rowsRemoved, this, &PerformanceListScreen::refresh);
    takeWorkers();
    // Once the page is in place: a result for a page not yet shown would be dropped.
    requestLoad();
}

bool PerformanceListScreen::isWide() const
{
    return width() >= kWideFrom;
}

void PerformanceListScreen::requestLoad()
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

QCoro::Task<> PerformanceListScreen::load()
{
    const QPointer<QWidget> self(this);
    QHash<qint64, std::optional<PerformanceReview>> latest;
    std::exception_ptr failure;
    try {
        latest = co_await PerformanceOperations::latestReviews(m_state.employees());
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
                           QStringLiteral("performanceListError"),
                           QStringLiteral("Değerlendirmeler okunamadı"));
    } else {
        m_body->clearFailure();
        m_model->setLatest(std::move(latest));
    }
    refresh();
    emit loaded();
}

void PerformanceListScreen::takeWorkers()
{
    m_model->setWorkers(m_state.employees());
    refresh();
}

void PerformanceListScreen::refresh()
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
        m_quickView->setWorker(*selected, m_model->latestOf(*m_selected));
    }
    m_quickView->setVisible(panel);
    m_divider->setVisible(panel);
    m_list->viewport()->update();
}

void PerformanceListScreen::chooseFilter(const QString& key)
{
    if (!PerformanceListProxy::filterKeys().contains(key)) {
        return;
    }
    m_proxy->setFilterKey(key);
    refresh();
}

void PerformanceListScreen::chooseSort(int index)
{
    m_sort->setSelectedIndex(index);
    m_proxy->setSortIndex(index);
}

void PerformanceListScreen::tapWorker(const Employee& worker)
{
    if (!isWide()) {
        openWorker(worker);
        return;
    }
    m_selected = worker.id;
    refresh();
}

void PerformanceListScreen::clearSelection()
{
    m_selected.reset();
    refresh();
}

void PerformanceListScreen::openWorker(const Employee& worker)
{
    auto* page = new PerformanceScreen(worker);
    // Whatever was recorded there, the reviews are read again.
    connect(page, &QObject::destroyed, this, [this] { requestLoad(); });
    PageStack::pushOver(this, page);
}

void PerformanceListScreen::resizeEvent(QResizeEvent* event)
{
    ShellPage::resizeEvent(event);
    refresh();
}
