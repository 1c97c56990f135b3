#pragma once

#include <QHash>
#include <QIcon>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <type_traits>
#include <utility>

#include <QCoroTask>

#include "widgets/list_page_body.h"
#include "widgets/page_stack.h"
#include "widgets/popup_actions.h"
#include "widgets/queued_call.h"
#include "widgets/record_card_delegate.h"
#include "widgets/record_list_view.h"
#include "widgets/record_table_model.h"
#include "widgets/record_tile_delegate.h"
#include "widgets/selectable_list_head.h"
#include "widgets/undoable_deletion.h"

class ChipScrollRow;
class QAbstractItemModel;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class SelectionState;

// Everything of a record list screen but its records: the head (the module's subtitle with
// "Toplu işlem için seç", the sort menu and the export, and the selection bar with "Tümünü seç"
// and the bulk deletion), the chips, the spinner, failure and empty pages, the list of cards
// with a tap that ticks or opens, the Delete key, the floating add button with room under the
// last card, Ctrl+N, deletion with "Geri Al", and the reads: the first one, and one after each
// change of the list's tables. A screen gives its model, its proxy, its texts and its actions.
//
//   m_frame = new ListScreenFrame(this, body(), m_model, m_proxy, {...});
//   m_frame->addChips(...);                       // where the list has chips
//   m_frame->list()->setItemDelegate(...);
//   m_frame->opensWith<Vehicle>([this](const Vehicle& v) { openVehicle(v); });
//   m_frame->deletesWith<Vehicle>(...);
//   m_frame->finish();
class ListScreenFrame : public QObject {
    Q_OBJECT
public:
    static constexpr int kRoomUnderList = 90;
    static constexpr int kChipRowHeight = 46;

    enum class Head {
        // The subtitle alone: nothing to select, sort or export.
        subtitleOnly,
        barReplacesRow,
        barUnderRow,
        // No head at all: the list starts under the page's title.
        none,
    };
    // Which rows decide whether a list offers something: the ones shown or all read.
    enum class Rows { shown, loaded };

    struct Spec {
        QString subtitle;
        Head head = Head::barReplacesRow;
        // The head's actions are named after `name` ("<name>SortButton", "<name>ExportButton").
        QString name;
        QStringList sortLabels;
        // "Toplu işlem için seç" and the selection bar.
        bool selectable = true;
        bool exports = false;
        QString exportIcon = QStringLiteral("table_view");
        QMargins margins = {16, 8, 16, kRoomUnderList};
        ListPageBody::Failure failure;
        // A change of one of them reads the list again.
        QStringList tables;
        // Reads the list: once the page is in place, and after each change of `tables`.
        std::function<void()> load;

        QString listName;
        // The Delete key and "Sil" in the card's menu; none when empty.
        QString deleteActionName;

        QString emptyIcon;
        QString emptyTitle = QStringLiteral("Kayıt yok");
        QString emptyText;
        QString emptyName;

        // The add button, the empty state's first button and Ctrl+N; none without `add`.
        std::function<void()> add;
        QString addText;
        QString addName;
        QString firstText;
        QString firstName;

        // What decides whether "Toplu işlem için seç" works.
        Rows selectableRows = Rows::shown;
        // The export button hides while no row was read.
        bool exportsOnlyWithRows = false;
        // A failed read hides the head's row and the add button.
        bool actionsNeedRead = false;
        // The empty state fills the body to its edges, outside `margins`.
        bool emptyOutsideMargins = false;
        // Ctrl+N adds, where the page has `add`.
        bool addKey = true;
        // The chip row stands over the body with a thin line under it, in sight while the list
        // reads or its read failed.
        bool chipsOverBody = false;
        // Every read shows the spinner and counts as loading, not only the first.
        bool spinnerOnEachRead = false;
        // The first button's icon; the white "add" when none.
        QIcon firstIcon;
    };

    // One chip of the row over the list, told apart by `key`.
    struct Chip {
        int key;
        QString label;
        QString name;
        // A switch of its own beside the one choice of the others (as "only the open ones"):
        // it turns on and off at each click, which chipChosen does not tell.
        bool toggles = false;
    };

    // Builds the head into `into`, the page's layout, and the body under it. `shown` is the
    // model the list shows: `model` itself or a proxy over it.
    ListScreenFrame(QWidget* page, QVBoxLayout* into, RecordTableModelBase* model,
                    QAbstractItemModel* shown, Spec spec);
    ~ListScreenFrame() override;

    SelectionState* selection() const { return m_selection; }
    // Null under Head::subtitleOnly and Head::none.
    SelectableListHead* head() const { return m_head; }
    ListActionRow* actions() const { return m_head ? m_head->actions() : nullptr; }
    ListPageBody* body() const { return m_body; }
    // The column of what shows above the results (chips, a count).
    QVBoxLayout* column() const { return m_body->column(); }
    FloatingActionButton* fab() const { return m_fab; }
    bool isLoading() const { return m_body->isLoading() || m_reading > 0; }
    bool isSelecting() const;

    // The chip row over the list; each chip's click is told by chipChosen(key). The chip of
    // `current()` is shown chosen at each refresh.
    ChipScrollRow* addChips(const QList<Chip>& chips, std::function<int()> current,
                            int height = kChipRowHeight);
    QPushButton* chip(int key) const { return m_chips.value(key); }

    // A button of the screen's own after the head's sort menu: its text beside its icon while
    // the page is at least `labelledFrom` wide, its tip alone when narrower.
    QToolButton* addLabelledButton(const QString& name, const QString& icon, const QString& text,
                                   int labelledFrom);

    // The list of cards, made at the first call after whatever the screen put above it.
    RecordListView* list();

    // A tap on a card ticks its record while selecting, else hands the record to `open`; with
    // `enterToo`, Enter on the current card as well.
    template <typename T, typename Open>
    void opensWith(Open open, bool enterToo = false);
    // How records go: `deleteStored` once the grace period is over, with `oneMessage` for one
    // and `manyMessage` ("%1 kayıt silindi") for a bulk deletion; keys start with `keyPrefix`.
    template <typename T>
    void deletesWith(const QString& keyPrefix, std::function<void(const T&)> deleteStored,
                     const QString& oneMessage, const QString& manyMessage,
                     UndoableDeletion::Options options = {});
    // The same, the stored record going by `deleteById(id)` run off the page, whose failure is
    // told as `failed` ("Kayıt silinemedi").
    template <typename T>
    void deletesById(const QString& keyPrefix, std::function<QCoro::Task<>(qint64)> deleteById,
                     const QString& failed, const QString& oneMessage, const QString& manyMessage,
                     UndoableDeletion::Options options = {});
    // The cards of the list, each painted from the tile `tileOf` makes of its record.
    template <typename T>
    RecordTileDelegate* paintsTiles(std::function<RecordTile(const T&)> tileOf);
    // The cards of the list drawn by RecordCardDelegate with their menu button: its click, and
    // the right button on a card while the button shows, pop up the menu `menuName` of the
    // entries `entriesOf` gives for the card's record.
    template <typename T>
    RecordCardDelegate* paintsCardsWithMenu(const QString& menuName,
                                            std::function<QList<PopupAction>(const T&)> entriesOf);
    // Repaints the cards when `sender` sends `signal` (names or colours read at each paint).
    template <typename Sender, typename Signal>
    void repaintOn(const Sender* sender, Signal signal);

    // Puts the results, the empty state and the add button in place, then the first read.
    void finish();

    // Takes one record out with "Geri Al"; nothing while selecting.
    void deleteOne(qint64 id);
    // The selected records, with "Geri Al"; selection ends.
    void bulkDelete();

    // Reads through `read` and hands the value to `fill` if the page is still shown, then
    // refreshes; yields whether the page is still shown.
    template <typename T>
    QCoro::Task<bool> read(QCoro::Task<T> reading,
                           std::type_identity_t<std::function<void(T)>> fill);
    // The same, the rows read becoming the model's rows.
    template <typename T>
    QCoro::Task<bool> readRows(QCoro::Task<QList<T>> reading);
    // A read once the current event is done; several changes in a row read once.
    void requestLoad();
    // Pushes `editor` over the page; the list reads again each time the editor sends `stored`.
    template <typename Editor, typename Stored>
    void pushEditor(Editor* editor, Stored stored)
    {
        connect(editor, stored, this, &ListScreenFrame::requestLoad);
        PageStack::pushOver(m_page, editor);
    }

    // Awaits the file `writing` makes off the window's thread and keeps it where the user
    // chooses in the save dialog titled `title` (saveExport); its path, or empty when cancelled
    // or when the write failed (its reason shows on the page).
    QCoro::Task<QString> exportCsv(QCoro::Task<QString> writing, QString title);

    // Shows the page's state anew: the results or the empty state, the head, the add button.
    void refresh();

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Swiping a card towards its start takes its record out as deleteOne() does; the list's
    // delegate draws the card moved by the offset the returned function gives (0 while
    // selecting).
    std::function<int(const QModelIndex&)> deletesOnSwipe();

signals:
    void chipChosen(int key);
    // After each refresh, for what the screen shows besides.
    void refreshed();

private:
    void addDeleteAction();
    // deleteOne() for the record shown at `index`.
    void deleteAt(const QModelIndex& index);
    // Starts the stored deletion without waiting for it (deletesById).
    static void runDeletion(QCoro::Task<> deletion, const QString& failed);

    QWidget* m_page;
    QVBoxLayout* m_into;
    RecordTableModelBase* m_model;
    QAbstractItemModel* m_shown;
    Spec m_spec;
    SelectionState* m_selection;
    SelectableListHead* m_head = nullptr;
    ListPageBody* m_body;
    QHash<int, QPushButton*> m_chips;
    std::function<int()> m_currentChip;
    RecordListView* m_list = nullptr;
    FloatingActionButton* m_fab = nullptr;
    std::function<void(qint64)> m_removeOne;
    std::function<void(const QSet<qint64>&)> m_removeMany;
    QueuedCall m_loadCall;
    // Reads under way that show the spinner (Spec::spinnerOnEachRead).
    int m_reading = 0;
    // The labelled buttons with the page width from which they show their text.
    QList<std::pair<QToolButton*, int>> m_labelled;
};

template <typename T, typename Open>
void ListScreenFrame::opensWith(Open open, bool enterToo)
{
    auto* model = static_cast<RecordTableModel<T>*>(m_model);
    if (m_head) {
        m_head->tapSelectsOrOpens(list(), model, std::move(open), enterToo);
        return;
    }
    const auto tap = [model, open](const QModelIndex& index) {
        if (const T* record = model->recordAt(index)) {
            open(*record);
        }
    };
    connect(list(), &QListView::clicked, this, tap);
    if (enterToo) {
        connect(list(), &QListView::activated, this, tap);
    }
}

template <typename T>
void ListScreenFrame::deletesWith(const QString& keyPrefix,
                                  std::function<void(const T&)> deleteStored,
                                  const QString& oneMessage, const QString& manyMessage,
                                  UndoableDeletion::Options options)
{
    auto* model = static_cast<RecordTableModel<T>*>(m_model);
    m_removeOne = [this, model, keyPrefix, deleteStored, oneMessage, options](qint64 id) {
        UndoableDeletion::removeOne<T>(m_page, model, id, keyPrefix + QString::number(id),
                                       deleteStored, oneMessage, options);
    };
    m_removeMany = [this, model, keyPrefix, deleteStored, manyMessage,
                    options](const QSet<qint64>& ids) {
        UndoableDeletion::removeMany<T>(
            m_page, model, ids, keyPrefix, deleteStored,
            [manyMessage](int n) { return manyMessage.arg(n); }, options);
    };
    addDeleteAction();
}

template <typename T>
void ListScreenFrame::deletesById(const QString& keyPrefix,
                                  std::function<QCoro::Task<>(qint64)> deleteById,
                                  const QString& failed, const QString& oneMessage,
                                  const QString& manyMessage, UndoableDeletion::Options options)
{
    deletesWith<T>(
        keyPrefix,
        [deleteById, failed](const T& record) {
            runDeletion(deleteById(record.id.value_or(0)), failed);
        },
        oneMessage, manyMessage, options);
}

template <typename T>
RecordTileDelegate* ListScreenFrame::paintsTiles(std::function<RecordTile(const T&)> tileOf)
{
    auto* model = static_cast<RecordTableModel<T>*>(m_model);
    auto* delegate = new RecordTileDelegate(
        list(),
        [model, tileOf = std::move(tileOf)](const QModelIndex& index) -> std::optional<RecordTile> {
            const T* record = model->recordAt(index);
            return record ? std::optional<RecordTile>(tileOf(*record)) : std::nullopt;
        },
        m_selection);
    list()->setItemDelegate(delegate);
    return delegate;
}

template <typename T>
RecordCardDelegate* ListScreenFrame::paintsCardsWithMenu(
    const QString& menuName, std::function<QList<PopupAction>(const T&)> entriesOf)
{
    auto* model = static_cast<RecordTableModel<T>*>(m_model);
    RecordListView* view = list();
    auto* delegate = new RecordCardDelegate(view);
    delegate->setShowsMenu(true);
    view->setItemDelegate(delegate);
    const auto popUp = [this, model, menuName, entriesOf](const QModelIndex& index,
                                                          const QPoint& at) {
        if (const T* record = model->recordAt(index)) {
            popupActions(m_page, menuName, entriesOf(*record), at);
        }
    };
    connect(delegate, &RecordCardDelegate::menuClicked, m_page, popUp);
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view, &QListView::customContextMenuRequested, m_page,
            [view, delegate, popUp](const QPoint& pos) {
                if (delegate->showsMenu()) {
                    popUp(view->indexAt(pos), view->viewport()->mapToGlobal(pos));
                }
            });
    return delegate;
}

template <typename Sender, typename Signal>
void ListScreenFrame::repaintOn(const Sender* sender, Signal signal)
{
    QWidget* viewport = list()->viewport();
    connect(sender, signal, viewport, [viewport] { viewport->update(); });
}

template <typename T>
QCoro::Task<bool> ListScreenFrame::read(QCoro::Task<T> reading,
                                        std::type_identity_t<std::function<void(T)>> fill)
{
    const QPointer<ListScreenFrame> self(this);
    const bool spinner = m_spec.spinnerOnEachRead;
    if (spinner) {
        ++m_reading;
        m_body->showLoading();
    }
    const bool shown = co_await m_body->read()->run(QPointer<QWidget>(m_page), std::move(reading),
                                                    std::move(fill));
    if (spinner && self) {
        --m_reading;
    }
    if (shown && self) {
        refresh();
    }
    co_return shown&& self;
}

template <typename T>
QCoro::Task<bool> ListScreenFrame::readRows(QCoro::Task<QList<T>> reading)
{
    auto* model = static_cast<RecordTableModel<T>*>(m_model);
    return read<QList<T>>(std::move(reading), std::function<void(QList<T>)>([model](QList<T> rows) {
                              model->setRows(std::move(rows));
                          }));
}
