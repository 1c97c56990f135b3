#include "screens/projects/projects_screen.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "operations/client_offers.h"
#include "operations/deferred_write.h"
#include "operations/project_operations.h"
#include "providers/app_state.h"
#include "screens/projects/project_editor.h"
#include "screens/projects/project_list_proxy.h"
#include "screens/projects/project_screen.h"
#include "screens/projects/project_status_style.h"
#include "screens/projects/project_tile_delegate.h"
#include "services/app_shortcut_registry.h"
#include "services/export_service.h"
#include "services/file_share_service.h"
#include "theme/material_icons.h"
#include "utils/app_error.h"
#include "utils/friendly_error.h"
#include "widgets/chip_scroll_row.h"
#include "widgets/empty_state.h"
#include "widgets/floating_action_button.h"
#include "widgets/list_action_row.h"
#include "widgets/loading_stack.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/page_stack.h"
#include "widgets/record_list_view.h"
#include "widgets/record_table_model.h"
#include "widgets/selection_bar.h"
#include "widgets/selection_state.h"
#include "widgets/snack_bar.h"
#include "widgets/sort_menu_button.h"
#include "widgets/undoable_deletion.h"

namespace {

constexpr int kChipRowHeight = 46;
constexpr int kAllChip = -1;
const QString kUndoPrefix = QStringLiteral("project_");

void deleteStoredProject(const Project& project)
{
    DeferredWrite::run(ProjectOperations::deleteProject(project.id.value_or(0)),
                       QStringLiteral("Proje silinemedi"));
}

}  // namespace

ProjectsScreen::ProjectsScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Projeler"), parent),
      m_state(state),
      m_readOnly(!ClientOffers::writable(QStringLiteral("proje")))
{
    setObjectName(QStringLiteral("projectsScreen"));
    m_selection = new SelectionState(this);

    auto* selectionBar = new SelectionBar(m_selection, this);
    body()->addWidget(selectionBar);
    m_actions = new QWidget(this);
    auto* actions = new QHBoxLayout(m_actions);
    actions->setContentsMargins(0, 0, 8, 0);
    actions->addWidget(moduleSubtitleBar(QStringLiteral("İş ve saha kayıtlarını yönet"), this), 1);
    m_listActions = new ListActionRow(
        {QStringLiteral("project"), ProjectListProxy::sortLabels(),
         m_readOnly ? nullptr : m_selection, !m_readOnly, QStringLiteral("grid_on")},
        m_actions);
    connect(m_listActions, &ListActionRow::sortChosen, this, &ProjectsScreen::chooseSort);
    connect(m_listActions, &ListActionRow::exportRequested, this, [this] { exportCsv(); });
    actions->addWidget(m_listActions);
    body()->addWidget(m_actions);

    m_body = new LoadingStack(this);
    body()->addWidget(m_body, 1);
    // An office that refuses the list is told with its kind, as "Erişilemedi" shows it.
    m_read = new ListRead(m_body, QStringLiteral("lock"), QStringLiteral("projectsError"),
                          ListRead::Wording::withKind);

    m_content = new QWidget(m_body);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(16, 8, 16, 0);
    auto* chipScroll = new ChipScrollRow(kChipRowHeight, m_content);
    auto* chipGroup = new QButtonGroup(this);
    const auto addChip = [&](int key, const QString& label, const QString& name,
                             std::optional<ProjectStatus> status) {
        QPushButton* chip =
            chipScroll->addChip(label, QStringLiteral("statusChip_") + name, chipGroup);
        m_chips.insert(key, chip);
        connect(chip, &QPushButton::clicked, this, [this, status] { chooseStatus(status); });
    };
    addChip(kAllChip, QStringLiteral("Tümü"), QStringLiteral("all"), std::nullopt);
    for (ProjectStatus status : ProjectStatusStyle::all()) {
        addChip(static_cast<int>(status), projectStatusLabel(status),
                QString::number(static_cast<int>(status)), status);
    }
    m_chips.value(kAllChip)->setChecked(true);
    chipScroll->finish();
    column->addWidget(chipScroll);

    m_model = new RecordTableModel<Project>(
        {{QStringLiteral("Proje"), [](const Project& p) { return p.name; }},
         {QStringLiteral("Bilgi"), [this](const Project& p) { return subtitleOf(p); }},
         {QStringLiteral("Durum"), [](const Project& p) { return projectStatusLabel(p.status); }}},
        this);
    m_model->setSelection(m_selection);
    m_proxy = new ProjectListProxy(m_model, this);

    m_results = new QStackedWidget(m_content);
    m_list = new RecordListView(m_results);
    m_list->setObjectName(QStringLiteral("projectList"));
    m_list->setModel(m_proxy);
    m_list->setItemDelegate(new ProjectTileDelegate(
        [this](const QModelIndex& index) { return m_model->recordAt(index); }, m_selection,
        m_list));
    connect(m_list, &QListView::clicked, this, [this](const QModelIndex& index) {
        const Project* project = m_model->recordAt(index);
        if (!project) {
            return;
        }
        if (m_selection->isActive()) {
            m_selection->toggle(project->id.value_or(0));
        } else {
            openProject(*project);
        }
    });
    if (!m_readOnly) {
        // The desktop's swipe: Delete on a row, or the row's menu.
        m_list->addDeleteAction(QStringLiteral("projectDeleteAction"),
                                [this](const QModelIndex& index) {
                                    if (const Project* project = m_model->recordAt(index)) {
                                        swipeDelete(project->id.value_or(0));
                                    }
                                });
    }
    m_results->addWidget(m_list);

    QPushButton* first = nullptr;
    if (!m_readOnly) {
        first = new QPushButton(MaterialIcons::icon(QStringLiteral("add"), Qt::white, 18),
                                QStringLiteral("İlk projeyi ekle"));
        first->setObjectName(QStringLiteral("firstProjectButton"));
        first->setProperty("variant", QStringLiteral("filled"));
        connect(first, &QPushButton::clicked, this, &ProjectsScreen::openEditor);
    }
    m_empty = new EmptyState(
        QStringLiteral("work"), QStringLiteral("Kayıt yok"),
        m_readOnly ? QStringLiteral("Size atanmış bir proje bulunmuyor.")
                   : QStringLiteral("\"Proje Ekle\" ile bir iş/proje kaydı oluşturup saha "
                                    "raporlarını buna bağlayabilirsin."),
        first, m_results);
    m_empty->setObjectName(QStringLiteral("projectsEmpty"));
    m_results->addWidget(m_empty);
    column->addWidget(m_results, 1);
    if (!m_readOnly) {
        // Room under the last card for the floating button.
        column->setContentsMargins(16, 8, 16, FloatingActionButton::kHeight + 24);
    }
    m_body->addWidget(m_content);

    if (!m_readOnly) {
        m_fab = new FloatingActionButton(QStringLiteral("add"), QStringLiteral("Proje Ekle"), this);
        m_fab->setObjectName(QStringLiteral("proje-add-fab"));
        connect(m_fab, &QPushButton::clicked, this, &ProjectsScreen::openEditor);
        AppShortcutRegistry::registerAddNew(this, [this] {
            if (!m_selection->isActive()) {
                openEditor();
            }
        });
    }

    connect(selectionBar, &SelectionBar::selectAllRequested, this, [this] {
        m_selection->clear();
        m_selection->selectAll(*m_proxy);
    });
    connect(selectionBar, &SelectionBar::deleteRequested, this, &ProjectsScreen::bulkDelete);
    connect(m_selection, &SelectionState::changed, this, &ProjectsScreen::refresh);
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &ProjectsScreen::refresh);
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, &ProjectsScreen::refresh);
    connect(m_proxy, &QAbstractItemModel::rowsInserted, this, &ProjectsScreen::refresh);
    connect(m_proxy, &QAbstractItemModel::rowsRemoved, this, &ProjectsScreen::refresh);
    connect(&m_state, &AppState::changed, m_list->viewport(),
            [this] { m_list->viewport()->update(); });
    refresh();
    // Once the page is in place: a result for a page not yet shown would be dropped.
    QTimer::singleShot(0, this, [this] { load(); });
}

ProjectsScreen::~ProjectsScreen()
{
    AppShortcutRegistry::unregisterAddNew(this);
}

QString ProjectsScreen::subtitleOf(const Project& project) const
{
    const QString status = projectStatusLabel(project.status);
    if (const std::optional<Employee> customer = m_state.employeeById(project.customerId)) {
        return customer->fullName + QStringLiteral(" · ") + status;
    }
    return status;
}

QCoro::Task<> ProjectsScreen::load()
{
    const bool shown = co_await m_read->run(
        QPointer<QWidget>(this), ProjectOperations::projects(),
        [this](QList<Project> projects) { m_model->setRows(std::move(projects)); });
    if (shown) {
        refresh();
    }
}

void ProjectsScreen::refresh()
{
    m_read->showState(m_content);
    const bool selecting = m_selection->isActive();
    const bool anyLoaded = m_model->rowCount() > 0;
    m_actions->setVisible(!selecting);
    if (QToolButton* select = m_listActions->selectButton()) {
        select->setEnabled(anyLoaded);
    }
    if (QToolButton* exportButton = m_listActions->exportButton()) {
        exportButton->setVisible(anyLoaded);
    }
    if (m_fab) {
        m_fab->setVisible(!selecting);
        placeFab();
    }
    const int key = m_proxy->statusFilter() ? static_cast<int>(*m_proxy->statusFilter()) : kAllChip;
    m_chips.value(key)->setChecked(true);
    m_results->setCurrentWidget(m_proxy->rowCount() > 0 ? static_cast<QWidget*>(m_list) : m_empty);
    m_list->viewport()->update();
}

void ProjectsScreen::chooseStatus(std::optional<ProjectStatus> status)
{
    m_proxy->setStatusFilter(status);
    refresh();
}

void ProjectsScreen::chooseSort(int index)
{
    m_proxy->setSortIndex(index);
}

void ProjectsScreen::openEditor()
{
    if (m_readOnly) {
        return;
    }
    auto* editor = new ProjectEditor(m_state, std::nullopt);
    connect(editor, &ProjectEditor::saved, this, [this] { load(); });
    PageStack::pushOver(this, editor);
}

void ProjectsScreen::openProject(const Project& project)
{
    auto* page = new ProjectScreen(m_state, project);
    // Whatever happened there, the list reads again.
    connect(page, &QObject::destroyed, this, [this] { load(); });
    PageStack::pushOver(this, page);
}

void ProjectsScreen::swipeDelete(qint64 projectId)
{
    if (m_readOnly || m_selection->isActive()) {
        return;
    }
    UndoableDeletion::removeOne<Project>(this, m_model, projectId,
                                         kUndoPrefix + QString::number(projectId),
                                         &deleteStoredProject, QStringLiteral("Proje silindi"));
}

void ProjectsScreen::bulkDelete()
{
    const QSet<qint64> ids = m_selection->selected();
    m_selection->setActive(false);
    UndoableDeletion::removeMany<Project>(
        this, m_model, ids, kUndoPrefix, &deleteStoredProject,
        [](int n) { return QStringLiteral("%1 proje silindi").arg(n); });
}

QString ProjectsScreen::exportCsv()
{
    QList<QStringList> rows;
    for (const Project& project : m_model->rows()) {
        const std::optional<Employee> customer = m_state.employeeById(project.customerId);
        rows.append({project.name, customer ? customer->fullName : QString(),
                     projectStatusLabel(project.status)});
    }
    QString path;
    try {
        path = ExportService::buildGenericCsv(
            QStringLiteral("Orvanta_Projeler"),
            {QStringLiteral("Proje"), QStringLiteral("Müşteri"), QStringLiteral("Durum")}, rows);
        FileShareService::shareFiles({path}, QStringLiteral("Projeler"));
    } catch (...) {
        SnackBar::show(this, friendlyError(std::current_exception()));
    }
    return path;
}

void ProjectsScreen::resizeEvent(QResizeEvent* event)
{
    ShellPage::resizeEvent(event);
    placeFab();
}

void ProjectsScreen::placeFab()
{
    if (m_fab) {
        m_fab->move(width() - m_fab->width() - 24, height() - m_fab->height() - 24);
        m_fab->raise();
    }
}
