/*
 * Lists the projects in a shared list frame with status chips, three sort orders, deletion and CSV
 * export. Rows come from ProjectOperations through load() into the model, and a proxy over that
 * model filters by m_status and orders with before(). Write access is settled once in the
 * constructor: without it the frame gets no add, delete, selection or export, and openEditor() and
 * swipeDelete() refuse as well. The constructor builds model, proxy and frame in that order, since
 * each needs the one before.
 */
#include "screens/projects/projects_screen.h"

#include "operations/client_offers.h"
#include "operations/project_operations.h"
#include "providers/app_state.h"
#include "screens/projects/project_editor.h"
#include "screens/projects/project_screen.h"
#include "screens/projects/project_status_style.h"
#include "utils/turkish_text.h"
#include "widgets/all_or_one_chips.h"
#include "widgets/export_share.h"
#include "widgets/floating_action_button.h"
#include "widgets/push_then_reload.h"

namespace {

// The order has to match kSortLabels, because the chosen label's index is what before() receives
// as sort: 0 is byStatus, 1 byName, 2 newestFirst. A new sort needs an entry in both.
enum Sort { byStatus, byName, newestFirst };

const QStringList kSortLabels{QStringLiteral("Duruma göre (varsayılan)"),
                              QStringLiteral("İsme göre (A-Z)"), QStringLiteral("Son eklenen")};

bool before(const Project& a, const Project& b, int sort)
{
    switch (sort) {
    case byName:
        return TurkishText::lessThan(a.name, b.name);
    case newestFirst:
        // Greater-than, so the later createdAt comes first.
        return a.createdAt > b.createdAt;
    default:
        break;
    }
    // Statuses compare by their enum values, and the name decides only between projects of the
    // same status. byStatus has no case of its own and ends here, as does an index not handled
    // above.
    return a.status != b.status ? a.status < b.status : TurkishText::lessThan(a.name, b.name);
}

}  // namespace

ProjectsScreen::ProjectsScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Projeler"), parent),
      m_state(state),
      m_readOnly(!ClientOffers::writable(QStringLiteral("proje")))
{
    setObjectName(QStringLiteral("projectsScreen"));
    m_model = new RecordTableModel<Project>(
        {{QStringLiteral("Proje"), [](const Project& p) { return p.name; }},
         {QStringLiteral("Bilgi"), [this](const Project& p) { return subtitleOf(p); }},
         {QStringLiteral("Durum"), [](const Project& p) { return projectStatusLabel(p.status); }}},
        this);
    // The filter looks at m_status each time it runs, not when it is made, so a new status counts
    // only after refilter(). An empty m_status lets every project through.
    m_proxy = new RecordOrderProxy<Project>(
        m_model, int(kSortLabels.size()), &before,
        [this](const Project& project) { return !m_status || project.status == *m_status; }, this);
    const bool writable = !m_readOnly;
    m_frame = new ListScreenFrame(
        this, body(), m_model, m_proxy,
        {.subtitle = QStringLiteral("İş ve saha kayıtlarını yönet"),
         .name = QStringLiteral("project"),
         .sortLabels = kSortLabels,
         .selectable = writable,
         .exports = writable,
         .exportIcon = QStringLiteral("grid_on"),
         // Where projects are added, room under the last card for the floating button.
         .margins = QMargins(16, 8, 16, writable ? FloatingActionButton::kHeight + 24 : 0),
         // An office that refuses the list is told with its kind, as "Erişilemedi" shows it.
         .failure = {QStringLiteral("projectsError"), QStringLiteral("lock"),
                     ListRead::Wording::withKind},
         .load = [this] { load(); },
         .listName = QStringLiteral("projectList"),
         // The desktop's swipe: Delete on a row, or the row's menu.
         .deleteActionName = writable ? QStringLiteral("projectDeleteAction") : QString(),
         .emptyIcon = QStringLiteral("work"),
         .emptyText = writable ? QStringLiteral("\"Proje Ekle\" ile bir iş/proje kaydı oluşturup "
                                                "saha raporlarını buna bağlayabilirsin.")
                               : QStringLiteral("Size atanmış bir proje bulunmuyor."),
         .emptyName = QStringLiteral("projectsEmpty"),
         .add = writable ? std::function<void()>([this] { openEditor(); }) : nullptr,
         .addText = QStringLiteral("Proje Ekle"),
         .addName = QStringLiteral("proje-add-fab"),
         .firstText = QStringLiteral("İlk projeyi ekle"),
         .firstName = QStringLiteral("firstProjectButton"),
         .selectableRows = ListScreenFrame::Rows::loaded,
         .exportsOnlyWithRows = true});
    connect(m_frame->actions(), &ListActionRow::sortChosen, this, &ProjectsScreen::chooseSort);
    connect(m_frame->actions(), &ListActionRow::exportRequested, this, [this] { exportCsv(); });

    // The chips get the address of m_status rather than a copy. A choice comes back through
    // chooseStatus(), which stores it and filters again.
    addAllOrOneChips(m_frame, QStringLiteral("statusChip_"), ProjectStatusStyle::all(),
                     &projectStatusLabel, &m_status,
                     [this](std::optional<ProjectStatus> status) { chooseStatus(status); });

    m_frame->paintsTiles<Project>([this](const Project& project) {
        return RecordTile{.icon = QStringLiteral("work"),
                          .color = ProjectStatusStyle::color(project.status),
                          .title = project.name,
                          .subtitle = subtitleOf(project),
                          .badge = projectStatusLabel(project.status)};
    });
    m_frame->opensWith<Project>([this](const Project& project) { openProject(project); });
    if (writable) {
        m_frame->deletesById<Project>(QStringLiteral("project_"), &ProjectOperations::deleteProject,
                                      QStringLiteral("Proje silinemedi"),
                                      QStringLiteral("Proje silindi"),
                                      QStringLiteral("%1 proje silindi"));
    }
    // A renamed customer shows at once.
    m_frame->repaintOn(&m_state, &AppState::changed);
    // Comes last, after the tiles, the opening and the deletion have been set up.
    m_frame->finish();
}

QString ProjectsScreen::subtitleOf(const Project& project) const
{
    const QString status = projectStatusLabel(project.status);
    // The customer is looked up at each call, so a repaint picks up a new name. When the customer
    // is not found, the line is the status alone, without the dot.
    if (const std::optional<Employee> customer = m_state.employeeById(project.customerId)) {
        return customer->fullName + QStringLiteral(" · ") + status;
    }
    return status;
}

QCoro::Task<> ProjectsScreen::load()
{
    // The frame runs the read and keeps the loading state and the error text; isLoading() and
    // errorText() ask it for them.
    co_await m_frame->readRows(ProjectOperations::projects());
}

void ProjectsScreen::chooseStatus(std::optional<ProjectStatus> status)
{
    // Stored before refilter(), whose filter reads it; the other way round the list would still
    // follow the previous chip.
    m_status = status;
    m_proxy->refilter();
    m_frame->refresh();
}

void ProjectsScreen::chooseSort(int index)
{
    m_proxy->setSortIndex(index);
}

void ProjectsScreen::openEditor()
{
    // The add button is left out without write access, but the method is public and can be called
    // directly.
    if (m_readOnly) {
        return;
    }
    m_frame->pushEditor(new ProjectEditor(m_state, std::nullopt), &ProjectEditor::saved);
}

void ProjectsScreen::openProject(const Project& project)
{
    // Whatever happened there, the list reads again.
    pushThenReload(this, new ProjectScreen(m_state, project), [this] { load(); });
}

void ProjectsScreen::swipeDelete(qint64 projectId)
{
    // The same guard as in openEditor(), for direct calls.
    if (!m_readOnly) {
        m_frame->deleteOne(projectId);
    }
}

QCoro::Task<QString> ProjectsScreen::exportCsv()
{
    QList<QStringList> rows;
    // Goes through the model, not the proxy, so chips and sorting do not touch the file: with 3 of
    // 10 projects showing, 10 rows are written.
    for (const Project& project : m_model->rows()) {
        const std::optional<Employee> customer = m_state.employeeById(project.customerId);
        // An unknown customer still takes up an empty cell, which keeps the status under its own
        // heading in the third column.
        rows.append({project.name, customer ? customer->fullName : QString(),
                     projectStatusLabel(project.status)});
    }
    return saveCsv(this, QStringLiteral("Orvanta_Projeler"),
                   {QStringLiteral("Proje"), QStringLiteral("Müşteri"), QStringLiteral("Durum")},
                   rows, QStringLiteral("Projeler"));
}
