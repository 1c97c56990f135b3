#include "screens/projects/projects_screen.h"

#include <QButtonGroup>
#include <QPointer>
#include <QPushButton>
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
#include "utils/app_error.h"
#include "widgets/chip_scroll_row.h"
#include "widgets/empty_state.h"
#include "widgets/export_share.h"
#include "widgets/floating_action_button.h"
#include "widgets/list_action_row.h"
#include "widgets/list_page_body.h"
#include "widgets/page_stack.h"
#include "widgets/record_list_view.h"
#include "widgets/record_table_model.h"
#include "widgets/selectable_list_head.h"
#include "widgets/selection_bar.h"
#include "widgets/selection_state.h"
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
    m_model = new RecordTableModel<Project>(
        {{QStringLiteral("Proje"), [](const Project& p) { return p.name; }},
         {QStringLiteral("Bilgi"), [this](const Project& p) { return subtitleOf(p); }},
         {QStringLiteral("Durum"), [](const Project& p) { return projectStatusLabel(p.status); }}},
        this);
    m_model->setSelection(m_selection);
    m_proxy = new ProjectListProxy(m_model, this);

    m_head = new SelectableListHead(
        this, body(), m_selection, QStringLiteral("İş ve saha kayıtlarını yönet"),
        {QStringLiteral("project"), ProjectListProxy::sortLabels(),
         m_readOnly ? nullptr : m_selection, !m_readOnly, QStringLiteral("grid_on")},
        m_proxy);
    connect(m_head->actions(), &ListActionRow::sortChosen, this, &ProjectsScreen::chooseSort);
    connect(m_head->actions(), &ListActionRow::exportRequested, this, [this] { exportCsv(); });

    // An office that refuses the list is told with its kind, as "Erişilemedi" shows it. Where
    // projects are added, room under the last card for the floating button.
    m_body = new ListPageBody(
        this, QMargins(16, 8, 16, m_readOnly ? 0 : FloatingActionButton::kHeight + 24),
        {QStringLiteral("projectsError"), QStringLiteral("lock"), ListRead::Wording::withKind});
    body()->addWidget(m_body, 1);

    auto* chipScroll = new ChipScrollRow(kChipRowHeight, m_body->content());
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
    m_body->column()->addWidget(chipScroll);

    m_list = new RecordListView(m_body->results());
    m_list->setObjectName(QStringLiteral("projectList"));
    m_list->setModel(m_proxy);
    m_list->setItemDelegate(new ProjectTileDelegate(
        [this](const QModelIndex& index) { return m_model->recordAt(index); }, m_selection,
        m_list));
    m_head->tapSelectsOrOpens(m_list, m_model,
                              [this](const Project& project) { openProject(project); });
    if (!m_readOnly) {
        // The desktop's swipe: Delete on a row, or the row's menu.
        m_list->addDeleteAction(QStringLiteral("projectDeleteAction"),
                                [this](const QModelIndex& index) {
                                    if (const Project* project = m_model->recordAt(index)) {
                                        swipeDelete(project->id.value_or(0));
                                    }
                                });
    }

    QPushButton* first = nullptr;
    if (!m_readOnly) {
        first = ListPageBody::firstButton(QStringLiteral("İlk projeyi ekle"),
                                          QStringLiteral("firstProjectButton"));
        connect(first, &QPushButton::clicked, this, &ProjectsScreen::openEditor);
    }
    auto* empty = new EmptyState(
        QStringLiteral("work"), QStringLiteral("Kayıt yok"),
        m_readOnly ? QStringLiteral("Size atanmış bir proje bulunmuyor.")
                   : QStringLiteral("\"Proje Ekle\" ile bir iş/proje kaydı oluşturup saha "
                                    "raporlarını buna bağlayabilirsin."),
        first, m_body->results());
    empty->setObjectName(QStringLiteral("projectsEmpty"));
    m_body->setResults(m_list, empty);

    if (!m_readOnly) {
        m_fab = m_body->addFab(QStringLiteral("Proje Ekle"), QStringLiteral("proje-add-fab"));
        connect(m_fab, &QPushButton::clicked, this, &ProjectsScreen::openEditor);
        AppShortcutRegistry::registerAddNew(this, [this] {
            if (!m_selection->isActive()) {
                openEditor();
            }
        });
    }

    connect(m_head->bar(), &SelectionBar::deleteRequested, this, &ProjectsScreen::bulkDelete);
    connect(m_selection, &SelectionState::changed, this, &ProjectsScreen::refresh);
    ListPageBody::refreshOn(m_proxy, this, [this] { refresh(); });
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
    const bool shown = co_await m_body->read()->run(
        QPointer<QWidget>(this), ProjectOperations::projects(),
        [this](QList<Project> projects) { m_model->setRows(std::move(projects)); });
    if (shown) {
        refresh();
    }
}

void ProjectsScreen::refresh()
{
    m_body->showResults(m_proxy->rowCount() > 0);
    const bool anyLoaded = m_model->rowCount() > 0;
    m_head->refresh(anyLoaded);
    if (QToolButton* exportButton = m_head->actions()->exportButton()) {
        exportButton->setVisible(anyLoaded);
    }
    if (m_fab) {
        m_fab->setVisible(!m_selection->isActive());
        m_body->placeFab();
    }
    const int key = m_proxy->statusFilter() ? static_cast<int>(*m_proxy->statusFilter()) : kAllChip;
    m_chips.value(key)->setChecked(true);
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

QCoro::Task<QString> ProjectsScreen::exportCsv()
{
    QList<QStringList> rows;
    for (const Project& project : m_model->rows()) {
        const std::optional<Employee> customer = m_state.employeeById(project.customerId);
        rows.append({project.name, customer ? customer->fullName : QString(),
                     projectStatusLabel(project.status)});
    }
    return shareCsv(this, QStringLiteral("Orvanta_Projeler"),
                    {QStringLiteral("Proje"), QStringLiteral("Müşteri"), QStringLiteral("Durum")},
                    rows, QStringLiteral("Projeler"));
}
