/*
 * Assembles a list screen around a page's models: the head with its actions, the body with list
 * and empty state, the add button, selection and deletion. The constructor makes the head and
 * body, the page then adds its chips, buttons and list settings, and finish() completes the body,
 * connects the signals and asks for the first load. From then on refresh() is the one place that
 * brings the widgets in line with the rows, the selection and the read's state. Loads go through
 * requestLoad(), whether from finish(), a retry or a data change.
 */
#include "widgets/list_screen_frame.h"

#include "widgets/export_share.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFrame>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "operations/data_changes.h"
#include "operations/deferred_write.h"
#include "services/app_shortcut_registry.h"
#include "utils/friendly_error.h"
#include "widgets/chip_scroll_row.h"
#include "widgets/empty_state.h"
#include "widgets/floating_action_button.h"
#include "widgets/module_subtitle_bar.h"
#include "widgets/selection_bar.h"
#include "widgets/selection_state.h"
#include "widgets/snack_bar.h"
#include "widgets/swipe_to_delete.h"

ListScreenFrame::ListScreenFrame(QWidget* page, QVBoxLayout* into, RecordTableModelBase* model,
                                 QAbstractItemModel* shown, Spec spec)
    : QObject(page),
      m_page(page),
      m_into(into),
      m_model(model),
      m_shown(shown),
      m_spec(std::move(spec)),
      m_loadCall(this, [this] {
          // Without a load function a request does nothing, so finish() can ask for one
          // regardless.
          if (m_spec.load) {
              m_spec.load();
          }
      })
{
    m_selection = new SelectionState(page);
    // The model and the head share this one selection with the frame.
    m_model->setSelection(m_selection);
    if (m_spec.head == Head::subtitleOnly) {
        into->addWidget(moduleSubtitleBar(m_spec.subtitle, page));
    } else if (m_spec.head != Head::none) {
        // A null selection in the action row's options leaves out the button that starts
        // selecting; the head itself is given m_selection either way.
        m_head = new SelectableListHead(
            page, into, m_selection, m_spec.subtitle,
            {m_spec.name, m_spec.sortLabels, m_spec.selectable ? m_selection : nullptr,
             m_spec.exports, m_spec.exportIcon},
            m_shown,
            m_spec.head == Head::barUnderRow ? SelectableListHead::Shape::barUnderRow
                                             : SelectableListHead::Shape::barReplacesRow);
    }
    m_body = new ListPageBody(page, m_spec.margins, m_spec.failure);
    m_body->setEmptyOutsideMargins(m_spec.emptyOutsideMargins);
    if (m_spec.load) {
        // Setting this is what puts a retry button on the failure page, so a page without a load
        // function gets none.
        m_body->read()->setRetry([this] { requestLoad(); });
    }
    into->addWidget(m_body, 1);
}

ListScreenFrame::~ListScreenFrame()
{
    // The same two conditions under which finish() registers the key.
    if (m_spec.add && m_spec.addKey) {
        AppShortcutRegistry::unregisterAddNew(m_page);
    }
}

bool ListScreenFrame::isSelecting() const
{
    return m_selection->isActive();
}

// Call before finish(): chips inside the content are appended to its column and would otherwise
// land under the results. `current` gives the key of the chip that refresh() checks; a second call
// replaces it for all rows.
ChipScrollRow* ListScreenFrame::addChips(const QList<Chip>& chips, std::function<int()> current,
                                         int height)
{
    auto* row = new ChipScrollRow(height, m_spec.chipsOverBody ? m_page : m_body->content());
    auto* group = new QButtonGroup(this);
    for (const Chip& chip : chips) {
        // A toggling chip stays out of the group, so it switches independently of the others. It
        // also sends no chipChosen(), which leaves its clicks for the page to connect.
        QPushButton* button = row->addChip(chip.label, chip.name, chip.toggles ? nullptr : group);
        m_chips.insert(chip.key, button);
        if (chip.toggles) {
            continue;
        }
        // Also the chip already chosen tells its choice again.
        connect(button, &QPushButton::clicked, this,
                [this, key = chip.key] { emit chipChosen(key); });
    }
    row->finish();
    if (m_spec.chipsOverBody) {
        const int at = m_into->indexOf(m_body);
        m_into->insertWidget(at, row);
        auto* line = new QFrame(m_page);
        line->setFrameShape(QFrame::HLine);
        m_into->insertWidget(at + 1, line);
    } else {
        m_body->column()->addWidget(row);
    }
    m_currentChip = std::move(current);
    return row;
}

// Needs a spec whose head has an action row, as the button is added there; Head::none and
// Head::subtitleOnly make none.
QToolButton* ListScreenFrame::addLabelledButton(const QString& name, const QString& icon,
                                                const QString& text, int labelledFrom)
{
    QToolButton* button = m_head->actions()->addButton(name, icon, text);
    // One filter on the page serves all the labelled buttons, so it is installed with the first.
    if (m_labelled.isEmpty()) {
        m_page->installEventFilter(this);
    }
    m_labelled.append({button, labelledFrom});
    return button;
}

bool ListScreenFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_page && event->type() == QEvent::Resize) {
        for (const auto& [button, labelledFrom] : m_labelled) {
            // The limit itself counts as wide: with labelledFrom 900, a page 900 wide shows the
            // text and one 899 wide only the icon.
            button->setToolButtonStyle(m_page->width() >= labelledFrom
                                           ? Qt::ToolButtonTextBesideIcon
                                           : Qt::ToolButtonIconOnly);
        }
    }
    // The event is only observed; the page still handles its own resize.
    return QObject::eventFilter(watched, event);
}

RecordListView* ListScreenFrame::list()
{
    // Made at the first call, so the page can set the list up before finish(), which calls this as
    // well.
    if (!m_list) {
        m_list = new RecordListView(m_body->results());
        m_list->setObjectName(m_spec.listName);
        m_list->setModel(m_shown);
        m_list->setUniformItemSizes(true);
    }
    return m_list;
}

void ListScreenFrame::addDeleteAction()
{
    if (m_spec.deleteActionName.isEmpty()) {
        return;
    }
    list()->addDeleteAction(m_spec.deleteActionName,
                            [this](const QModelIndex& index) { deleteAt(index); });
}

void ListScreenFrame::runDeletion(QCoro::Task<> deletion, const QString& failed)
{
    DeferredWrite::run(std::move(deletion), failed);
}

// Call once, after the page has added its chips and buttons. The order inside matters: refresh()
// uses the results stack and m_list, which exist only after setResults(list(), empty).
void ListScreenFrame::finish()
{
    QPushButton* first = nullptr;
    // Without an add function or a text, `first` stays null and the empty state gets no button.
    if (m_spec.add && !m_spec.firstText.isEmpty()) {
        first = ListPageBody::firstButton(m_spec.firstText, m_spec.firstName, m_spec.firstIcon);
        connect(first, &QPushButton::clicked, this, [this] { m_spec.add(); });
    }
    auto* empty = new EmptyState(m_spec.emptyIcon, m_spec.emptyTitle, m_spec.emptyText, first,
                                 m_body->results());
    empty->setObjectName(m_spec.emptyName);
    m_body->setResults(list(), empty);

    if (m_spec.add) {
        if (!m_spec.addText.isEmpty()) {
            m_fab = m_body->addFab(m_spec.addText, m_spec.addName);
            connect(m_fab, &QPushButton::clicked, this, [this] { m_spec.add(); });
            // Whatever the page's margins, the last card scrolls clear of the button.
            list()->setBottomRoom(m_body->roomForFab());
        }
        if (m_spec.addKey) {
            AppShortcutRegistry::registerAddNew(m_page, [this] {
                // Ctrl+N does nothing while selecting, just as refresh() hides the add button
                // then.
                if (!isSelecting()) {
                    m_spec.add();
                }
            });
        }
    }

    if (m_head) {
        connect(m_head->bar(), &SelectionBar::deleteRequested, this, &ListScreenFrame::bulkDelete);
    }
    // Entering, leaving or changing the selection takes the same path as a change of rows.
    connect(m_selection, &SelectionState::changed, this, &ListScreenFrame::refresh);
    ListPageBody::refreshOn(m_shown, this, [this] { refresh(); });
    connect(&DataChanges::instance(), &DataChanges::changed, this,
            [this](const QStringList& tables) {
                for (const QString& table : m_spec.tables) {
                    if (tables.contains(table)) {
                        // Returning at the first match asks for one load even when a change names
                        // several of this page's tables.
                        requestLoad();
                        return;
                    }
                }
            });
    // Shows the spinner right away, before the load has been asked for.
    refresh();
    // Once the page is in place: a result for a page not yet shown would be dropped.
    requestLoad();
}

void ListScreenFrame::requestLoad()
{
    m_loadCall.request();
}

void ListScreenFrame::refresh()
{
    const bool selecting = isSelecting();
    // m_shown holds the rows the list displays and m_model those loaded. If 12 are loaded and a
    // filter hides them all, anyShown is false and anyLoaded true.
    const bool anyShown = m_shown->rowCount() > 0;
    const bool anyLoaded = m_model->rowCount() > 0;
    m_body->showResults(anyShown);
    const bool failed = m_spec.actionsNeedRead && m_body->hasFailed();
    if (m_head) {
        // Rows::loaded keeps selecting possible while a filter hides every row; otherwise a row
        // must be showing.
        m_head->refresh(m_spec.selectableRows == Rows::loaded ? anyLoaded : anyShown, !failed);
        if (QToolButton* exports = m_head->actions()->exportButton();
            exports && m_spec.exportsOnlyWithRows) {
            exports->setVisible(anyLoaded);
        }
    }
    if (m_fab) {
        // isReady() is false while loading as well as after a failure, so the button waits for the
        // read where actionsNeedRead is set; the head's actions above give way only to a failure.
        m_fab->setVisible(!selecting && (!m_spec.actionsNeedRead || m_body->isReady()));
        m_body->placeFab();
    }
    if (m_currentChip) {
        if (QPushButton* chosen = m_chips.value(m_currentChip())) {
            // setChecked() does not emit clicked, so this cannot send chipChosen() again.
            chosen->setChecked(true);
        }
    }
    emit refreshed();
    m_list->viewport()->update();
}

void ListScreenFrame::deleteOne(qint64 id)
{
    // Deletions by swipe and from a card's action both end here, so this one check stops them
    // while selecting.
    if (!isSelecting() && m_removeOne) {
        m_removeOne(id);
    }
}

void ListScreenFrame::bulkDelete()
{
    // Copied before selecting ends, so that ending it cannot change which ids are removed.
    const QSet<qint64> ids = m_selection->selected();
    m_selection->setActive(false);
    if (m_removeMany) {
        m_removeMany(ids);
    }
}

QCoro::Task<QString> ListScreenFrame::exportCsv(QCoro::Task<QString> writing, QString title)
{
    return saveExport(m_page, std::move(writing), std::move(title));
}

void ListScreenFrame::deleteAt(const QModelIndex& index)
{
    // The index comes from the list, whose model may order or filter rows differently, so it is
    // mapped to the loaded row before the id is read. A negative row means no match and nothing is
    // deleted.
    if (const int row = m_model->rowOf(index); row >= 0) {
        deleteOne(m_model->idAt(row));
    }
}

// Call once: each call makes another swipe helper connected to deleteAt(). The returned function
// keeps plain pointers to the frame and the helper, so it must not be used after either is gone.
std::function<int(const QModelIndex&)> ListScreenFrame::deletesOnSwipe()
{
    auto* swipe = new SwipeToDelete(list());
    connect(swipe, &SwipeToDelete::swiped, this, &ListScreenFrame::deleteAt);
    return [this, swipe](const QModelIndex& index) {
        // An offset of 0 keeps cards in place while selecting.
        return isSelecting() ? 0 : swipe->offsetOf(index);
    };
}
