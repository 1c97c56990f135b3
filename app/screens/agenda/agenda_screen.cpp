/*
 * Shows the agenda page and drives its reads and writes. load fetches a board and gives it to the
 * model; updateFilterRow and then showBody follow, in that order because the chips can drop the
 * filter on which the choice of page depends. Taps enter through onRowTapped and lead to the
 * editor, a done toggle or another page. Writes pass through settleWrite, which reloads
 * afterwards, while m_ownWrites keeps onTablesChanged from reloading as well. Reads and writes are
 * coroutines, so the screen can be gone when they resume.
 */
#include "screens/agenda/agenda_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "operations/agenda_operations.h"
#include "operations/client_offers.h"
#include "operations/data_changes.h"
#include "providers/app_state.h"
#include "screens/agenda/agenda_list_model.h"
#include "screens/agenda/agenda_list_view.h"
#include "screens/agenda/agenda_tile_delegate.h"
#include "screens/servis/servis_gorev_detay_screen.h"
#include "screens/servis/servis_talebi_detail_screen.h"
#include "services/app_shortcut_registry.h"
#include "utils/friendly_error.h"
#include "widgets/chip_list_row.h"
#include "widgets/document_file_actions.h"
#include "widgets/edge_layout.h"
#include "widgets/empty_state.h"
#include "widgets/floating_action_button.h"
#include "widgets/list_page_body.h"
#include "widgets/loading_stack.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/page_stack.h"
#include "widgets/reason_page.h"
#include "widgets/scroll_keeper.h"
#include "widgets/spotlight_target.h"
#include "widgets/variant_button.h"
#include "widgets/write_feedback.h"

namespace {

constexpr int kAgendaChipRowHeight = 46;
// Places the button and also enters kListBottomRoom, so the room under the list grows with the
// margin.
constexpr int kFabMargin = 24;
// Room under the last row, so that the add button never covers it.
constexpr int kListBottomRoom = FloatingActionButton::kHeight + kFabMargin;
// The tables whose changes make onTablesChanged read the agenda again.
const QStringList kAgendaTables = {QStringLiteral("documents"), QStringLiteral("servis_talepleri"),
                                   QStringLiteral("tasks")};

// Stores the editor's task. A reminder refused once the task is stored is said, but the task
// stands: its sheet is not shown again.
QCoro::Task<> storeTask(QPointer<QWidget> owner, TaskItem task)
{
    // Failures of other kinds pass through to settleWrite, whose false answer makes finishEditor
    // show the sheet again.
    try {
        co_await AgendaOperations::saveTask(std::move(task));
    } catch (const AgendaOperations::ReminderRefused&) {
        showCaughtFailure(owner);
    }
}

}  // namespace

AgendaScreen::AgendaScreen(AppState& state, QWidget* parent)
    : ShellPage(QStringLiteral("Ajanda"), parent), m_state(state)
{
    setObjectName(QStringLiteral("agendaScreen"));
    body()->addWidget(
        moduleSubtitleBar(QStringLiteral("Görev, hatırlatma ve son tarihlerin tümü"), this));

    m_body = new LoadingStack(this);
    m_body->setObjectName(QStringLiteral("agendaBody"));
    body()->addWidget(m_body, 1);

    auto* retry = namedButton(QStringLiteral("agendaRetry"), m_body, QStringLiteral("Tekrar Dene"));
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle. The other calls of load from plain functions rely on this too.
    connect(retry, &QPushButton::clicked, this, [this] { load(); });
    const ReasonPage failure =
        reasonPage(m_body, QStringLiteral("agendaErrorText"), retry,
                   {QStringLiteral("error_outline"), QStringLiteral("Ajanda yüklenemedi")});
    m_errorPage = failure.page;
    m_errorText = failure.reason;
    m_body->addWidget(m_errorPage);

    m_listPage = new QWidget(m_body);
    auto* column = paddedColumn(m_listPage, {0, 8, 0, 0}, 4);
    m_filterHolder = new QWidget(m_listPage);
    m_filterHolder->setObjectName(QStringLiteral("agendaFilterRow"));
    // Has to come before the chip row is added, which goes through the holder's layout().
    edgeColumn(m_filterHolder);
    // Stays hidden until updateFilterRow finds persons to offer.
    m_filterHolder->hide();
    column->addWidget(m_filterHolder);
    m_filterRow = new ChipListRow(kAgendaChipRowHeight, m_filterHolder);
    m_filterRow->setObjectName(QStringLiteral("agendaFilterChips"));
    m_filterHolder->layout()->addWidget(m_filterRow);
    // The "Tümü" chip carries an invalid QVariant as its key, which becomes an empty filter here.
    connect(m_filterRow, &ChipListRow::chosen, this, [this](const QVariant& key) {
        chooseFilter(key.isValid() ? std::optional<qint64>(key.toLongLong()) : std::nullopt);
    });

    m_model = new AgendaListModel(m_state, this);
    m_list = new AgendaListView(m_listPage);
    m_list->setObjectName(QStringLiteral("agendaList"));
    m_list->setModel(m_model);
    m_list->setItemDelegate(new AgendaTileDelegate(m_list));
    m_list->setBottomRoom(kListBottomRoom);
    connect(m_list, &AgendaListView::rowTapped, this, &AgendaScreen::onRowTapped);
    column->addWidget(m_list, 1);
    m_body->addWidget(m_listPage);

    QPushButton* first = ListPageBody::firstButton(QStringLiteral("İlk görevi ekle"),
                                                   QStringLiteral("agendaFirstTask"));
    connect(first, &QPushButton::clicked, this, [this] { openEditor(std::nullopt); });
    m_empty = new EmptyState(
        QStringLiteral("event_available"), QStringLiteral("Ajanda boş"),
        QStringLiteral("İşleri, ödemeleri ve hatırlatmaları buraya ekle. Belgelerin süresi dolan "
                       "tarihleri de otomatik burada görünür — hepsi tek listede."),
        first, m_body, QStringLiteral("agendaEmpty"));
    m_body->addWidget(m_empty);

    m_fab =
        new FloatingActionButton(QStringLiteral("add_task"), QStringLiteral("Görev Ekle"), this);
    m_fab->setObjectName(QStringLiteral("ajanda-add-fab"));
    connect(m_fab, &QPushButton::clicked, this, [this] { openEditor(std::nullopt); });
    SpotlightTarget::mark(m_fab, m_fab->objectName());
    m_fab->followCorner(kFabMargin, kFabMargin);
    AppShortcutRegistry::registerAddNew(this, [this] { openEditor(std::nullopt); });

    // Names and colours follow the persons; the grouping follows the clock at each redraw.
    connect(&m_state, &AppState::changed, this, [this] {
        // refresh resets the model, which would throw the view back to the top; the wrapper keeps
        // the place over the whole update.
        keepScrollThrough(m_list, [this] {
            m_model->refresh();
            updateFilterRow();
            showBody();
        });
    });
    connect(&DataChanges::instance(), &DataChanges::changed, this, &AgendaScreen::onTablesChanged);

    showBody();
    // The first read waits for the event loop, after the constructor has returned. m_loading
    // starts as true, so the showBody before it already shows the loading page.
    QTimer::singleShot(0, this, [this] { load(); });
}

AgendaScreen::~AgendaScreen()
{
    // Only while the slot still holds this screen's action: a newer screen may own it.
    AppShortcutRegistry::unregisterAddNew(this);
    if (m_editor) {
        m_editor->deleteLater();
    }
}

// Each call takes a new number. If read 1 is still waiting when read 2 starts, read 1 finds 2 in
// m_loadGeneration and leaves without touching the board, the error or m_loading, so the loading
// page stays until read 2 ends.
QCoro::Task<> AgendaScreen::load()
{
    // A guard for the time spent waiting: self turns null when the screen is destroyed, and it is
    // tested before m_loadGeneration because that member would be gone too.
    const QPointer<QWidget> self(this);
    const int generation = ++m_loadGeneration;
    m_loading = true;
    showBody();
    std::optional<QString> failure;
    try {
        AgendaBoard board = co_await AgendaOperations::board();
        if (!self || generation != m_loadGeneration) {
            co_return;
        }
        m_model->setBoard(std::move(board));
    } catch (...) {
        failure = friendlyError(std::current_exception());
    }
    // Asked again for the path through the catch, which skips the check inside the try.
    if (!self || generation != m_loadGeneration) {
        co_return;
    }
    // Also clears the error of an earlier read when this one worked. After a failure the model
    // keeps its old board, hidden behind the error page.
    m_error = failure;
    m_loading = false;
    updateFilterRow();
    showBody();
}

// Loading wins over an error, and an error over the content. The last choice reads the model's
// sections, so call this after the board or filter has changed.
void AgendaScreen::showBody()
{
    if (m_loading) {
        m_body->showLoading();
        return;
    }
    if (m_error) {
        m_errorText->setText(*m_error);
        m_body->setCurrentWidget(m_errorPage);
        return;
    }
    m_body->setCurrentWidget(m_model->sections().showsList() ? m_listPage
                                                             : static_cast<QWidget*>(m_empty));
}

void AgendaScreen::updateFilterRow()
{
    const QList<Employee> persons = m_model->board().filterPersons(m_state.employees());
    const std::optional<qint64> chosen = m_model->filter();
    // A filter on a person who no longer qualifies would hide the rest with no chip to undo it.
    if (chosen && std::none_of(persons.begin(), persons.end(),
                               [&chosen](const Employee& p) { return p.id == chosen; })) {
        m_model->setFilter(std::nullopt);
    }
    m_filterPersons = persons;
    QList<ChipListRow::Chip> chips;
    if (!persons.isEmpty()) {
        chips.reserve(persons.size() + 1);
        chips.append({QStringLiteral("Tümü"), QVariant()});
        for (const Employee& person : persons) {
            chips.append({person.fullName, QVariant(person.id.value_or(0))});
        }
    }
    m_filterRow->setChips(chips);
    // Read again rather than reusing chosen, because the filter may just have been cleared above.
    const std::optional<qint64> filter = m_model->filter();
    m_filterRow->setChosenKey(filter ? QVariant(*filter) : QVariant());
    m_filterHolder->setVisible(!persons.isEmpty());
}

void AgendaScreen::chooseFilter(std::optional<qint64> person)
{
    m_model->setFilter(person);
    updateFilterRow();
    showBody();
}

void AgendaScreen::toggleCompleted()
{
    // Resets the model, so the heading's row is looked up afterwards; scrolling by an index taken
    // before would use a stale one.
    m_model->setCompletedOpen(!m_model->isCompletedOpen());
    // The opened section comes into view under its heading.
    if (m_model->isCompletedOpen()) {
        const int header = m_model->completedHeaderRow();
        if (header >= 0) {
            m_list->scrollTo(m_model->index(header), QAbstractItemView::PositionAtTop);
        }
    }
}

void AgendaScreen::onRowTapped(const QModelIndex& index, bool onDoneButton)
{
    // The plain number is kept because index belongs to the layout before the tap, and
    // toggleCompleted replaces that layout.
    const int row = index.row();
    switch (m_model->rowKind(row)) {
    case AgendaListModel::RowKind::groupHeader:
        return;
    case AgendaListModel::RowKind::completedHeader:
        toggleCompleted();
        return;
    case AgendaListModel::RowKind::completedTask:
    case AgendaListModel::RowKind::entry:
        break;
    }
    if (const TaskItem* task = m_model->taskAt(row)) {
        if (onDoneButton) {
            // The pointer leads into the model's board, which the reload after the write replaces.
            // toggleDone takes its task by value, so the coroutine works on its own copy.
            toggleDone(*task);
        } else {
            openEditor(*task);
        }
        return;
    }
    const AgendaBoard::Entry* entry = m_model->entryAt(row);
    if (!entry) {
        return;
    }
    if (entry->kind == AgendaBoard::Kind::document) {
        openDocument(m_model->board().documentOf(*entry));
    } else if (entry->kind == AgendaBoard::Kind::servis) {
        openServis(m_model->board().requestOf(*entry));
    }
}

void AgendaScreen::openEditor(std::optional<TaskItem> task)
{
    // One sheet at a time: the add button, the shortcut and a row tap all end here, and a second
    // request is ignored while one is open.
    if (m_editor) {
        return;
    }
    auto* editor =
        new TaskEditor(std::move(task), m_state.employees(), this, m_state.personsUnreadReason());
    m_editor = editor;
    connect(editor, &QDialog::finished, this, [this, editor] {
        // Closed now, though kept until its answer is stored: the next tap opens a new sheet.
        m_editor = nullptr;
        finishEditor(editor);
    });
    editor->open();
}

QCoro::Task<> AgendaScreen::finishEditor(QPointer<TaskEditor> editor)
{
    const QPointer<QWidget> self(this);
    // Copied before any waiting, since the editor may be destroyed meanwhile. An answer that is
    // neither a removal nor a task leaves stored true, and the sheet is just deleted.
    const TaskEditorResult answer = editor->answer();
    bool stored = true;
    if (const auto* removal = std::get_if<DeleteSignal>(&answer)) {
        ++m_ownWrites;
        // The outcome is not used: after a failed delete the sheet does not return, and the
        // reloaded list still has the task.
        co_await settleWrite(AgendaOperations::deleteTask(*removal));
    } else if (const auto* task = std::get_if<TaskItem>(&answer)) {
        ++m_ownWrites;
        stored = co_await settleWrite(storeTask(self, *task));
    }
    // A task that could not be stored comes back as typed, unless another sheet opened since.
    if (!stored && isStillShown(self) && editor && !m_editor) {
        m_editor = editor;
        editor->open();
    } else if (editor) {
        editor->deleteLater();
    }
}

QCoro::Task<> AgendaScreen::toggleDone(TaskItem task)
{
    ++m_ownWrites;
    // withoutValue drops the result of setDone so that the write fits settleWrite, which takes a
    // task without a value.
    co_await settleWrite(
        WriteFeedbackDetail::withoutValue(AgendaOperations::setDone(task, !task.done)));
}

QCoro::Task<bool> AgendaScreen::settleWrite(QCoro::Task<> write)
{
    const QPointer<QWidget> self(this);
    const bool done = co_await awaitDone(self, std::move(write));
    // With the screen gone there is no counter to lower and no list to reload.
    if (!self) {
        co_return false;
    }
    // A counter rather than a flag, as writes can overlap: two quick taps raise it to 2, and the
    // first to finish leaves 1, so the second one's announcements are still passed over.
    --m_ownWrites;
    co_await load();
    co_return done;
}

void AgendaScreen::onTablesChanged(const QStringList& tables)
{
    // A client lists the office's rows; this machine's own writes do not touch them.
    if (m_ownWrites > 0 || ClientOffers::isClient()) {
        return;
    }
    for (const QString& table : tables) {
        if (kAgendaTables.contains(table)) {
            // One reload covers the whole announcement, however many of its tables belong to the
            // agenda.
            load();
            return;
        }
    }
}

// Takes the document by value: it has to outlive the wait, during which a reload may replace the
// board it came from.
QCoro::Task<> AgendaScreen::openDocument(DueDocument document)
{
    co_await DocumentFileActions::open(this, document.forFileActions());
}

void AgendaScreen::openServis(const ServisTalebi& talep)
{
    QWidget* page = nullptr;
    // The offer decides between two pages: the request's own page, which is given its id, or the
    // technician's view, built from the record at hand.
    if (ClientOffers::offers(QStringLiteral("ajanda.talepSayfasi"))) {
        page = new ServisTalebiDetailScreen(m_state, talep.id.value_or(0));
    } else {
        // The device as the service list names it on the technician's view.
        page = new ServisGorevDetayScreen(
            talep, talep.deviceText(),
            m_state.personName(talep.customerId, QStringLiteral("Müşteri")));
    }
    PageStack::pushOver(this, page);
}
