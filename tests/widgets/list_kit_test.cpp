/*
 * Drives list widgets and their helpers with clicks, keys and triggered actions, and checks both
 * what is shown and what ends up deleted or stored. In the deletion tests a row leaves the list at
 * once, a snack bar offers to undo it, and the real deletion waits four seconds under a key;
 * undoing cancels that key, and a reload meanwhile leaves the row out. Waiting is done by
 * advancing the environment's timers, so a test can stop one millisecond short of a limit. The
 * fixture supplies the window, a screen inside it and a four-row model, and cancels whatever is
 * still pending after each test.
 */
#include <QAction>
#include <QButtonGroup>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <QCoroTimer>

#include <functional>
#include <optional>

#include "db/database_helper.h"
#include "services/draft_service.h"
#include "services/undo_service.h"
#include "support/ui_test_environment.h"
#include "widgets/card_list_model.h"
#include "widgets/card_list_stack.h"
#include "widgets/card_list_view.h"
#include "widgets/chip_scroll_row.h"
#include "widgets/empty_state.h"
#include "widgets/list_action_row.h"
#include "widgets/loading_stack.h"
#include "utils/app_error.h"
#include "utils/friendly_error.h"
#include "widgets/record_list_view.h"
#include "widgets/save_button.h"
#include "widgets/draft_editor.h"
#include "widgets/record_table_model.h"
#include "widgets/selection_bar.h"
#include "widgets/selection_state.h"
#include "widgets/snack_bar.h"
#include "widgets/sort_menu_button.h"
#include "widgets/undoable_deletion.h"

namespace {

// The smallest record the model is used with here: an id to find and withhold it by, and a name to
// read the order from.
struct Row {
    qint64 id;
    QString name;
};

using Rows = RecordTableModel<Row>;

QList<Row> fourRows()
{
    return {{1, QStringLiteral("a")},
            {2, QStringLiteral("b")},
            {3, QStringLiteral("c")},
            {4, QStringLiteral("d")}};
}

// Turns the model's present rows into names, so one comparison checks both which rows are there
// and their order.
QStringList names(const Rows& rows)
{
    QStringList out;
    for (const Row& r : rows.rows()) {
        out << r.name;
    }
    return out;
}

// Stands in for a write to the database. QCoro tasks start running when called, so this one goes
// as far as the sleep and hands control back; the caller can look at the page while the write is
// under way. The result or the exception arrives only once an event loop has run.
QCoro::Task<int> storedLater(int id, bool fails)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    if (fails) {
        throw StateError(QStringLiteral("Kayıt kilitli."));
    }
    co_return id;
}

class ListKitTest : public UiTestEnvironment {
protected:
    void SetUp() override
    {
        // The base comes first because the widgets and timers used below rely on the environment
        // it prepares.
        UiTestEnvironment::SetUp();
        window.resize(500, 400);
        screen = new QWidget(&window);
        // A child reports itself visible only when its ancestors are shown, so the visibility
        // checks in the tests need the window on screen.
        window.show();
        // The model belongs to the window and not to the screen, so it is still there in the tests
        // that delete the screen.
        rows = new Rows({{QStringLiteral("Ad"), [](const Row& r) { return r.name; }}}, &window);
        rows->setRows(fourRows());
    }
    void TearDown() override
    {
        // Pending deletions live in UndoService, outside the fixture, and their callbacks hold
        // this fixture's address. Cancelling them here keeps one from running in a later test
        // after the fixture has gone.
        for (const QString& key : UndoService::pendingKeys()) {
            UndoService::cancel(key);
        }
        UiTestEnvironment::TearDown();
    }

    // Presses the undo button of the snack bar now shown in the window. A failed ASSERT returns
    // from this helper only, so the calling test goes on to its next line.
    void clickUndo()
    {
        SnackBar* bar = SnackBar::current(&window);
        ASSERT_TRUE(bar);
        ASSERT_TRUE(bar->actionButton());
        EXPECT_EQ(bar->actionButton()->text(), QStringLiteral("Geri Al"));
        QTest::mouseClick(bar->actionButton(), Qt::LeftButton);
    }

    QWidget window;
    // A QPointer, so it turns null by itself when a test deletes the screen before the window
    // does.
    QPointer<QWidget> screen;
    Rows* rows = nullptr;
    // Filled by the deletion callbacks when they really run, so an empty list means that nothing
    // was deleted.
    QList<qint64> deleted;
};

}  // namespace

TEST_F(ListKitTest, SingleDeletionWaitsAndGeriAlPutsTheRowBack)
{
    struct Case {
        UndoableDeletion::Placement placement;
        // Taking out b leaves a, c, d. Put back at the end it gives a, c, d, b; at its remembered
        // place it gives a, b, c, d.
        QStringList afterUndo;
    };
    const Case cases[] = {
        {UndoableDeletion::Placement::AtEnd, {"a", "c", "d", "b"}},
        {UndoableDeletion::Placement::AtRememberedPlace, {"a", "b", "c", "d"}},
    };
    for (const Case& c : cases) {
        rows->setRows(fourRows());
        // Selects the row by its id; the next test hands the same function a predicate instead.
        UndoableDeletion::removeOne<Row>(screen, rows, qint64(2), QStringLiteral("leave_2"),
                                         [this](const Row& r) { deleted << r.id; },
                                         QStringLiteral("İzin kaydı silindi"),
                                         {c.placement, SnackBar::Duration::Persistent});
        EXPECT_EQ(names(*rows), (QStringList{"a", "c", "d"}));
        EXPECT_EQ(SnackBar::current(&window)->text(), QStringLiteral("İzin kaydı silindi"));
        // Three of the four seconds pass, so the deletion is still waiting when the undo comes.
        timers->advance(3000);
        clickUndo();
        EXPECT_EQ(names(*rows), c.afterUndo);
        // Runs well past the grace period to show that the undo cancelled the deletion and did not
        // just put the row back.
        timers->advance(10'000);
        EXPECT_TRUE(deleted.isEmpty());
    }
}

TEST_F(ListKitTest, DeletionRunsAfterFourSecondsAndLateGeriAlChangesNothing)
{
    UndoableDeletion::removeOne<Row>(
        screen, rows, [](const Row& r) { return r.id == 3; }, QStringLiteral("sozlesme_3"),
        [this](const Row& r) { deleted << r.id; }, QStringLiteral("Sözleşme silindi"),
        {UndoableDeletion::Placement::AtEnd, SnackBar::Duration::Persistent});
    // One millisecond before the limit: together with the single one advanced below it makes the
    // full 4000.
    timers->advance(3999);
    // A reload while the deletion waits leaves the row out.
    rows->setRows(fourRows());
    EXPECT_EQ(names(*rows), (QStringList{"a", "b", "d"}));
    timers->advance(1);
    EXPECT_EQ(deleted, QList<qint64>{3});
    // The bar is persistent and can still be clicked after the deletion has run; by then its key
    // is no longer pending, so the row must not return.
    clickUndo();
    EXPECT_EQ(names(*rows), (QStringList{"a", "b", "d"}));
    // Once the deletion has run the row is no longer held back: what the next load finds shows.
    rows->setRows(fourRows());
    EXPECT_EQ(names(*rows), (QStringList{"a", "b", "c", "d"}));
}

TEST_F(ListKitTest, BulkDeletionUsesAFreshKeyAndRestoresAllRows)
{
    // The predicate takes rows 2, 3 and 4, and the text maker receives their number, 3. The whole
    // batch waits under one key, but the callback runs once for each row, so the exception thrown
    // for 3 leaves 2 and 4 deleted.
    UndoableDeletion::removeMany<Row>(
        screen, rows, [](const Row& r) { return r.id != 1; }, QStringLiteral("project_"),
        [this](const Row& r) {
            if (r.id == 3) {
                throw std::runtime_error("kilitli");
            }
            deleted << r.id;
        },
        [](int n) { return QStringLiteral("%1 proje silindi").arg(n); });
    EXPECT_EQ(SnackBar::current(&window)->text(), QStringLiteral("3 proje silindi"));
    const QStringList keys = UndoService::pendingKeys();
    // Asserted first because the next line reads the first key, which an empty list would not
    // have.
    ASSERT_EQ(keys.size(), 1);
    EXPECT_TRUE(keys[0].startsWith(QStringLiteral("project_bulk_")));
    EXPECT_EQ(names(*rows), QStringList{"a"});
    timers->advance(4000);
    // One failing row does not keep the others.
    EXPECT_EQ(deleted, (QList<qint64>{2, 4}));

    // New ids for the second batch, so that nothing left from the first can influence which rows
    // show.
    rows->setRows({{5, QStringLiteral("e")}, {6, QStringLiteral("f")}, {7, QStringLiteral("g")}});
    UndoableDeletion::removeMany<Row>(
        screen, rows, QSet<qint64>{5, 7}, QStringLiteral("project_"),
        [this](const Row& r) { deleted << r.id; },
        [](int n) { return QStringLiteral("%1 proje silindi").arg(n); },
        {UndoableDeletion::Placement::AtRememberedPlace});
    EXPECT_EQ(SnackBar::current(&window)->text(), QStringLiteral("2 proje silindi"));
    EXPECT_EQ(names(*rows), QStringList{"f"});
    clickUndo();
    // Both rows return to their own places: e goes back before f and g after it, not as a block at
    // either end.
    EXPECT_EQ(names(*rows), (QStringList{"e", "f", "g"}));
}

TEST_F(ListKitTest, GeriAlAfterTheScreenWentAwayCancelsWithoutTouchingIt)
{
    bool restored = false;
    // The general form beneath no particular model: the deletion and the restoring are plain
    // callbacks, so a flag is enough to see whether the restore ran.
    UndoableDeletion::schedule(
        screen, QStringLiteral("vehicle_9"), [this] { deleted << 9; },
        QStringLiteral("Kayıt silindi"), [&] { restored = true; }, SnackBar::Duration::Persistent);
    // The snack bar sits in the window and outlives the screen, which is how the undo can still be
    // clicked.
    delete screen.data();
    clickUndo();
    timers->advance(10'000);
    // The deletion is cancelled all the same, but the restore callback is skipped, since it could
    // reach into widgets deleted with the screen.
    EXPECT_FALSE(restored);
    EXPECT_TRUE(deleted.isEmpty());
}

TEST_F(ListKitTest, GeriAlAfterTheScreenWentAwayLeavesTheModelToItsNextLoad)
{
    UndoableDeletion::removeOne<Row>(
        screen, rows, qint64(4), QStringLiteral("vehicle_4"),
        [this](const Row& r) { deleted << r.id; }, QStringLiteral("Araç silindi"),
        {UndoableDeletion::Placement::AtRememberedPlace, SnackBar::Duration::Persistent});
    delete screen.data();
    clickUndo();
    timers->advance(10'000);
    EXPECT_TRUE(deleted.isEmpty());
    // The model still exists, yet the undo does not insert the row without its screen. It only
    // stops holding d back, so the next load below shows it.
    EXPECT_EQ(names(*rows), (QStringList{"a", "b", "c"}));
    rows->setRows(fourRows());
    EXPECT_EQ(names(*rows), (QStringList{"a", "b", "c", "d"}));
}

TEST_F(ListKitTest, SelectionBarFollowsTheSelection)
{
    // Declared before the bar, which holds its address, so that it is destroyed after it.
    SelectionState state;
    SelectionBar bar(&state, &window);
    QToolButton* enter = SelectionBar::makeEnterButton(&state, &window);
    // The window is already shown, and a child made after that stays hidden until it is shown
    // itself.
    enter->show();
    EXPECT_FALSE(bar.isVisible());
    EXPECT_EQ(enter->toolTip(), QStringLiteral("Toplu işlem için seç"));
    QTest::mouseClick(enter, Qt::LeftButton);
    EXPECT_TRUE(state.isActive());
    EXPECT_TRUE(bar.isVisible());
    EXPECT_FALSE(enter->isVisible());
    auto* label = bar.findChild<QLabel*>(QStringLiteral("selectionCountLabel"));
    auto* remove = bar.findChild<QPushButton*>(QStringLiteral("deleteSelectedButton"));
    EXPECT_EQ(label->text(), QStringLiteral("0 seçili"));
    // Selection mode can be active with nothing chosen, and there must be nothing to press for
    // deletion then.
    EXPECT_FALSE(remove->isEnabled());
    state.toggle(4);
    // Id 4 was already toggled on and is counted once: 1, 2 and 4 make three.
    state.selectAll(QList<qint64>{1, 2, 4});
    EXPECT_EQ(label->text(), QStringLiteral("3 seçili"));
    // This form takes the ids from the model's rows, 1 to 4.
    state.selectAll(*rows);
    EXPECT_EQ(label->text(), QStringLiteral("4 seçili"));
    EXPECT_TRUE(remove->isEnabled());
    int deleteRequests = 0;
    QObject::connect(&bar, &SelectionBar::deleteRequested, [&] { ++deleteRequests; });
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(deleteRequests, 1);
    QTest::mouseClick(bar.findChild<QToolButton*>(QStringLiteral("leaveSelectionButton")),
                      Qt::LeftButton);
    EXPECT_FALSE(state.isActive());
    // Leaving also empties the selection, so entering again does not start with old ids.
    EXPECT_EQ(state.count(), 0);
    EXPECT_FALSE(bar.isVisible());
}

TEST_F(ListKitTest, ActionRowOffersWhatTheListAllows)
{
    SelectionState state;
    // The first value is a prefix for object names, giving "paperSortButton" and
    // "paperExportButton"; then come the sort options and the selection state.
    ListActionRow full({QStringLiteral("paper"),
                        {QStringLiteral("Ada göre"), QStringLiteral("Tarihe göre")},
                        &state},
                       &window);
    ASSERT_TRUE(full.selectButton());
    EXPECT_EQ(full.sortButton()->objectName(), QStringLiteral("paperSortButton"));
    ASSERT_TRUE(full.exportButton());
    EXPECT_EQ(full.exportButton()->objectName(), QStringLiteral("paperExportButton"));
    EXPECT_EQ(full.exportButton()->toolTip(), QStringLiteral("Excel'e Aktar"));
    QList<int> chosen;
    int exports = 0;
    QObject::connect(&full, &ListActionRow::sortChosen, [&](int option) { chosen << option; });
    QObject::connect(&full, &ListActionRow::exportRequested, [&] { ++exports; });
    // Emits the signal directly instead of opening a menu, whose own event loop would hold up the
    // test. Option 1 must come out of the row unchanged.
    emit full.sortButton()->optionSelected(1);
    EXPECT_EQ(chosen, QList<int>{1});
    // The menu marks the new order before the screen sorts.
    EXPECT_EQ(full.sortButton()->selectedIndex(), 1);
    QTest::mouseClick(full.exportButton(), Qt::LeftButton);
    EXPECT_EQ(exports, 1);
    QTest::mouseClick(full.selectButton(), Qt::LeftButton);
    EXPECT_TRUE(state.isActive());

    // A read-only list: no selection and no export.
    ListActionRow readOnly({QStringLiteral("other"), {QStringLiteral("Ada göre")}, nullptr, false},
                           &window);
    // Without a selection state there is no select button, and the false in the last place removes
    // the export button. Callers must therefore expect null from both getters.
    EXPECT_EQ(readOnly.selectButton(), nullptr);
    EXPECT_EQ(readOnly.exportButton(), nullptr);
    // Counts the tool buttons so that an unwanted one cannot hide without a getter: just the sort
    // button is left.
    EXPECT_EQ(readOnly.findChildren<QToolButton*>().size(), 1);
}

TEST_F(ListKitTest, ChipsAreCheckableAndGrouped)
{
    ChipScrollRow row(46, &window);
    QButtonGroup group;
    QPushButton* all = row.addChip(QStringLiteral("Tümü"), QStringLiteral("chip_all"), &group, -1);
    QPushButton* open = row.addChip(QStringLiteral("Açık"), QStringLiteral("chip_open"), &group, 3);
    QPushButton* loose = row.addChip(QStringLiteral("Yalnızca açık"), QStringLiteral("chip_loose"));
    // Called once the last chip has been added.
    row.finish();
    EXPECT_TRUE(all->isCheckable());
    EXPECT_EQ(all->property("variant").toString(), QStringLiteral("chip"));
    EXPECT_EQ(group.id(open), 3);
    EXPECT_EQ(group.buttons().size(), 2);
    // Chips without a group are toggled on their own; the other two share one and are told apart
    // by their ids.
    EXPECT_EQ(loose->group(), nullptr);
    // Chips are children of chipParent(), so that is the place to look them up by name.
    EXPECT_EQ(row.chipParent()->findChild<QPushButton*>(QStringLiteral("chip_open")), open);
}

TEST_F(ListKitTest, LoadingStackShowsTheFailureUntilALoadSucceeds)
{
    LoadingStack stack(&window);
    auto* content = new QWidget(&stack);
    stack.addWidget(content);
    // Loading takes precedence: the spinner page shows although the content is already in the
    // stack.
    stack.showState(true, content);
    EXPECT_EQ(stack.currentWidget()->objectName(), QStringLiteral("loadingPage"));

    // Records the failure and its page; the state is then shown again with loading off, and the
    // failure page comes up instead of the content passed in.
    stack.setFailure(QStringLiteral("Sunucuya bağlanılamadı."), QStringLiteral("cloud_off"),
                     QStringLiteral("listError"));
    stack.showState(false, content);
    ASSERT_TRUE(stack.hasFailed());
    EXPECT_EQ(stack.currentWidget()->objectName(), QStringLiteral("listError"));
    // A second failure replaces the first page rather than stacking another.
    stack.setFailure(QStringLiteral("Zaman aşımı."), QStringLiteral("cloud_off"),
                     QStringLiteral("listError"), QStringLiteral("Okunamadı"));
    // The search covers the stack's children, so the replaced page must be gone from them when
    // setFailure returns. One merely queued with deleteLater would still be counted here.
    EXPECT_EQ(stack.findChildren<EmptyState*>(QStringLiteral("listError")).size(), 1);
    stack.showState(false, content);
    QStringList shown;
    // Gathers the label texts of the page, so the check does not depend on how title and message
    // are laid out.
    for (const QLabel* label : stack.currentWidget()->findChildren<QLabel*>()) {
        shown << label->text();
    }
    EXPECT_TRUE(shown.contains(QStringLiteral("Okunamadı")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Zaman aşımı.")));

    stack.clearFailure();
    // The same call that showed the failure page now shows the content, because the failure was
    // cleared first.
    stack.showState(false, content);
    EXPECT_FALSE(stack.hasFailed());
    EXPECT_EQ(stack.currentWidget(), content);
}

// The card list's own action and the one any list is given behave alike.
TEST_F(ListKitTest, DeleteKeyRemovesTheCurrentCardOnly)
{
    for (const bool cardList : {true, false}) {
        SCOPED_TRACE(cardList ? "a card list" : "a plain list");
        RecordListView cards(&window);
        QListView plain(&window);
        // Both branches are QListView lvalues, so the reference binds to one of the two lists
        // itself and the rest of the loop needs no second version.
        QListView& list = cardList ? static_cast<QListView&>(cards) : plain;
        list.setModel(rows);
        QList<int> removed;
        const auto note = [&](const QModelIndex& index) { removed << index.row(); };
        // One route is the card list's own method, the other the free function for other lists;
        // both must yield an action that behaves the same.
        QAction* remove = cardList ? cards.addDeleteAction(QStringLiteral("rowDelete"), note)
                                   : addDeleteAction(&plain, QStringLiteral("rowDelete"), note);
        EXPECT_EQ(remove->text(), QStringLiteral("Sil"));
        EXPECT_EQ(remove->objectName(), QStringLiteral("rowDelete"));
        // With this policy Qt builds the context menu from the widget's own actions, so one action
        // serves both the menu and the key.
        EXPECT_EQ(list.contextMenuPolicy(), Qt::ActionsContextMenu);
        EXPECT_TRUE(list.actions().contains(remove));
        // No current card: nothing to delete.
        remove->trigger();
        EXPECT_TRUE(removed.isEmpty());
        EXPECT_EQ(remove->shortcut(), QKeySequence(QKeySequence::Delete));
        // Makes row 2 current without selecting through the mouse; the handler must receive
        // exactly that row.
        list.setCurrentIndex(rows->index(2, 0));
        remove->trigger();
        EXPECT_EQ(removed, QList<int>{2});
    }
}

// A tap is the left button pressed and released on one card; a press carried to another card,
// or another button, taps nothing.
TEST_F(ListKitTest, ATapIsAPressAndReleaseOnTheSameCard)
{
    struct Case {
        const char* what;
        int pressRow;
        int releaseRow;
        Qt::MouseButton button;
        // The row the signal must name, or -1 when no tap may be reported.
        int tappedRow;
    };
    for (const Case& c : {Case{"same card", 1, 1, Qt::LeftButton, 1},
                          Case{"moved to another card", 1, 2, Qt::LeftButton, -1},
                          Case{"right button", 2, 2, Qt::RightButton, -1}}) {
        SCOPED_TRACE(c.what);
        RecordListView list(&window);
        list.resize(300, 200);
        list.setModel(rows);
        list.show();
        QList<int> tapped;
        QPoint tappedAt;
        QObject::connect(&list, &RecordListView::tapped,
                         [&](const QModelIndex& index, const QPoint& point) {
                             tapped << index.row();
                             tappedAt = point;
                         });
        // visualRect gives viewport coordinates, which is why the mouse events below are sent to
        // the viewport and not to the list.
        const QPoint press = list.visualRect(rows->index(c.pressRow, 0)).center();
        const QPoint release = list.visualRect(rows->index(c.releaseRow, 0)).center();
        QTest::mousePress(list.viewport(), c.button, {}, press);
        QTest::mouseRelease(list.viewport(), c.button, {}, release);
        if (c.tappedRow < 0) {
            EXPECT_TRUE(tapped.isEmpty());
        } else {
            EXPECT_EQ(tapped, QList<int>{c.tappedRow});
            // The point arrives in viewport coordinates too. In the one case that taps, press and
            // release are the same spot.
            EXPECT_EQ(tappedAt, release);
        }
    }
}

// A click's handler that reads the list again leaves the tapped card behind: no tap follows
// for what may be another record in its place now.
TEST_F(ListKitTest, ATapOnACardTheClickReadAgainTapsNothing)
{
    RecordListView list(&window);
    list.resize(300, 200);
    list.setModel(rows);
    list.show();
    int taps = 0;
    QObject::connect(&list, &RecordListView::tapped, [&] { ++taps; });
    // This handler runs during the click, before the tap would be reported, and resets the model's
    // rows.
    QObject::connect(&list, &QListView::clicked, [&] { rows->setRows(fourRows()); });
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualRect(rows->index(1, 0)).center());
    // The reload brings the same four rows, so a card stands at row 1 again, yet the tap is
    // dropped: having a row at that place is not enough.
    EXPECT_EQ(taps, 0);
}

// A card list drawn over a coloured page shows the page's colour where it has no card, and
// neither frames nor selects anything; a stock list keeps its frame and its selection.
TEST_F(ListKitTest, ASeeThroughListShowsThePageUnderIt)
{
    const QColor pageColour(0x12, 0x80, 0x40);
    for (const bool seeThrough : {true, false}) {
        SCOPED_TRACE(seeThrough ? "see-through" : "stock");
        QWidget page;
        QPalette ground = page.palette();
        ground.setColor(QPalette::Window, pageColour);
        page.setPalette(ground);
        page.setAutoFillBackground(true);
        page.resize(200, 160);
        // The list gets no model, so there is no card and its whole area ought to let the page
        // through.
        auto* list = new QListView(&page);
        list->setGeometry(10, 10, 180, 140);
        if (seeThrough) {
            seeThroughList(list);
        }
        page.show();
        if (seeThrough) {
            // The point is the middle of the list: 10 + 180 / 2 = 100 across and 10 + 140 / 2 = 80
            // down.
            EXPECT_EQ(page.grab().toImage().pixelColor(QPoint(100, 80)), pageColour);
            EXPECT_FALSE(list->viewport()->autoFillBackground());
        }
        // Comparing with the flag checks both turns: no frame after seeThroughList, and still a
        // frame on the untouched list.
        EXPECT_EQ(list->frameShape() == QFrame::NoFrame, seeThrough);
        EXPECT_EQ(list->selectionMode() == QAbstractItemView::NoSelection, seeThrough);
    }
}

TEST_F(ListKitTest, ASaveShowsItsProgressAndAFailureKeepsThePageUsable)
{
    auto* page = new QWidget(&window);
    page->resize(400, 300);
    page->show();
    QPushButton* save = createSaveButton(page);
    // A second button for the same save, to check that the progress reaches the whole list of
    // buttons passed in.
    auto* barSave = new QPushButton(QStringLiteral("Kaydet"), page);

    // While the write runs both buttons say so and take no second press.
    auto stored = saveShowingProgress(page, {save, barSave}, storedLater(7, false));
    // Read while the write is suspended in its sleep, since no event loop has run since the call.
    EXPECT_EQ(save->text(), QStringLiteral("Kaydediliyor..."));
    EXPECT_FALSE(barSave->isEnabled());
    // waitFor runs an event loop until the task is done, so the sleep really elapses. The result
    // comes back in an optional, which leaves nullopt to mean failure. A QCoro task can only be
    // moved, hence std::move.
    EXPECT_EQ(QCoro::waitFor(std::move(stored)), std::optional<int>(7));

    // The exception does not reach the caller: it becomes nullopt, the buttons are usable again,
    // and the page's snack bar carries the friendly text.
    auto failed = saveShowingProgress(page, {save, barSave}, storedLater(8, true));
    EXPECT_EQ(QCoro::waitFor(std::move(failed)), std::nullopt);
    EXPECT_EQ(save->text(), QStringLiteral("Kaydet"));
    EXPECT_TRUE(save->isEnabled());
    EXPECT_TRUE(barSave->isEnabled());
    ASSERT_TRUE(SnackBar::current(page));
    EXPECT_EQ(SnackBar::current(page)->text(),
              friendlyError(std::make_exception_ptr(StateError(QStringLiteral("Kayıt kilitli.")))));

    // The page went while the write ran: nothing of it is touched.
    auto orphan = saveShowingProgress(page, {save, barSave}, storedLater(9, true));
    // Deletes both buttons along with the page while the write is suspended. When it fails
    // afterwards there is no button to restore and no page for a message, and the raw pointers
    // held here are dangling from now on.
    delete page;
    EXPECT_EQ(QCoro::waitFor(std::move(orphan)), std::nullopt);
}

TEST_F(ListKitTest, DraftEditorSavesRestoresAndClears)
{
    // Outlives the editors made below, whose callbacks hold a reference to it.
    QLineEdit name;
    // The three callbacks read the field into a draft, fill the field from a draft and empty it.
    // The flag says whether the editor is for a new record.
    const auto makeEditor = [&name](bool isNew) {
        return std::make_unique<DraftEditor>(
            QStringLiteral("project_new"), isNew,
            [&name] {
                return QJsonObject{{QStringLiteral("name"), name.text()}};
            },
            [&name](const QJsonObject& draft) {
                name.setText(draft.value(QStringLiteral("name")).toString());
            },
            [&name] { name.clear(); });
    };
    {
        auto editor = makeEditor(true);
        editor->watch(&name);
        // Nothing is stored yet, so there is nothing to restore and the form does not count as
        // changed.
        EXPECT_FALSE(editor->restore());
        EXPECT_FALSE(editor->isDirty());
        QTest::keyClicks(&name, QStringLiteral("Kule"));
        EXPECT_TRUE(editor->isDirty());
        // A draft is written 600 ms after the typing: at 599 there must be none, and one more
        // millisecond brings it.
        timers->advance(599);
        EXPECT_FALSE(DraftService::load(QStringLiteral("project_new")).has_value());
        timers->advance(1);
        EXPECT_EQ(DraftService::load(QStringLiteral("project_new"))
                      ->value(QStringLiteral("name"))
                      .toString(),
                  QStringLiteral("Kule"));
    }
    // The first editor has gone with its block, so emptying the field is not taken as a change and
    // the stored draft stays "Kule".
    name.clear();
    {
        auto editor = makeEditor(true);
        QWidget page;
        QWidget* banner = editor->createBanner(&page);
        // The page is shown first, so the banner's visibility below depends on the banner alone.
        page.show();
        EXPECT_FALSE(banner->isVisible());
        EXPECT_TRUE(editor->restore());
        EXPECT_EQ(name.text(), QStringLiteral("Kule"));
        // Filling the form from a draft is not an edit by the user, so the editor must not count
        // it as one.
        EXPECT_FALSE(editor->isDirty());
        EXPECT_TRUE(banner->isVisible());
        EXPECT_EQ(banner->findChild<QLabel*>(QStringLiteral("draftBannerText"))->text(),
                  QStringLiteral("Yarım kalan taslaktan geri yüklendi"));
        // Discarding from the banner has to do three things together: empty the field, hide the
        // banner and remove the stored draft.
        QTest::mouseClick(banner->findChild<QPushButton*>(QStringLiteral("draftClearButton")),
                          Qt::LeftButton);
        EXPECT_TRUE(name.text().isEmpty());
        EXPECT_FALSE(banner->isVisible());
        EXPECT_FALSE(DraftService::load(QStringLiteral("project_new")).has_value());
    }
    {
        DraftService::save(QStringLiteral("project_new"),
                           QJsonObject{{QStringLiteral("name"), QStringLiteral("X")}});
        // An editor for an existing record neither restores nor writes drafts, even though one is
        // stored under its key. Typing "Y" and waiting a full second must leave "X" as it was.
        auto existing = makeEditor(false);
        existing->watch(&name);
        EXPECT_FALSE(existing->restore());
        QTest::keyClicks(&name, QStringLiteral("Y"));
        timers->advance(1000);
        EXPECT_EQ(DraftService::load(QStringLiteral("project_new"))
                      ->value(QStringLiteral("name"))
                      .toString(),
                  QStringLiteral("X"));

        auto fresh = makeEditor(true);
        fresh->watch(&name);
        QTest::keyClicks(&name, QStringLiteral("Z"));
        // Comes while the write for "Z" is still waiting. It must stop that write as well as
        // remove the stored draft, or the draft of a saved record would reappear.
        fresh->recordSaved();
        timers->advance(1000);
        EXPECT_FALSE(DraftService::load(QStringLiteral("project_new")).has_value());
        EXPECT_FALSE(fresh->isDirty());
    }
}

TEST_F(ListKitTest, DraftChangeStillWaitingWhenTheEditorGoesIsSaved)
{
    struct Case {
        const char* name;
        // Runs while the typed change still waits to be written, just before the page or the
        // editor is deleted.
        std::function<void(DraftEditor&, QLineEdit*)> beforeClosing;
        bool editorGoesFirst;  // otherwise the page deletes its field, then the editor
        // The text expected in the draft afterwards; nullopt means that no draft may remain.
        std::optional<QString> stored;
    };
    const auto nothing = [](DraftEditor&, QLineEdit*) {};
    const Case cases[] = {
        {"page closes", nothing, false, QStringLiteral("Kule")},
        {"editor goes first", nothing, true, QStringLiteral("Kule")},
        {"record saved", [](DraftEditor& e, QLineEdit*) { e.recordSaved(); }, false, {}},
        {"typed after saving",
         [](DraftEditor& e, QLineEdit* field) {
             e.recordSaved();
             QTest::keyClicks(field, QStringLiteral(" 2"));
         },
         false,
         {}},
        {"draft discarded", [](DraftEditor& e, QLineEdit*) { e.discardDraft(); }, false, {}},
    };
    for (const Case& c : cases) {
        // The cases share one key, so a draft left by the previous turn is removed first.
        DraftService::clear(QStringLiteral("site_report_new"));
        auto* page = new QWidget(&window);
        auto* field = new QLineEdit(page);
        // Created after the field, and QObject deletes children in the order they were added. When
        // the page closes, the field is gone before the editor, so the editor's destructor cannot
        // ask it for its text; "Kule" must have been taken while the field was alive.
        auto* editor = new DraftEditor(
            QStringLiteral("site_report_new"), true,
            [field] {
                return QJsonObject{{QStringLiteral("note"), field->text()}};
            },
            [field](const QJsonObject& draft) {
                field->setText(draft.value(QStringLiteral("note")).toString());
            },
            [field] { field->clear(); }, c.editorGoesFirst ? nullptr : page);
        editor->watch(field);
        page->show();
        QTest::keyClicks(field, QStringLiteral("Kule"));
        // Half of the 600 ms, so the write has not happened yet when the closing begins.
        timers->advance(300);
        c.beforeClosing(*editor, field);
        // In this case the editor was given no parent, so it has to be deleted by hand; otherwise
        // the page owns it.
        if (c.editorGoesFirst) {
            delete editor;
        }
        delete page;
        // Lets any timer that survived the deletion fire, so a late write would show in the check
        // below.
        timers->advance(1000);
        const std::optional<QJsonObject> draft =
            DraftService::load(QStringLiteral("site_report_new"));
        ASSERT_EQ(draft.has_value(), c.stored.has_value()) << c.name;
        if (draft) {
            EXPECT_EQ(draft->value(QStringLiteral("note")).toString(), *c.stored) << c.name;
        }
    }
}

TEST_F(ListKitTest, CashListFollowsTheDatabaseWhileADeletionWaits)
{
    DatabaseHelper& db = DatabaseHelper::instance();
    // Uses the database itself, so that the reload after a write takes the same path as in a
    // screen.
    const qint64 book = db.cash().insertCashBook(CashBook(QStringLiteral("Merkez")));
    const auto add = [&](const char* note, qint64 ts) {
        CashEntry entry(book, 100, true, QString::fromUtf8(note));
        // Distinct time stamps make the expected order of the notes definite.
        entry.ts = ts;
        return db.cash().insertCash(entry);
    };
    add("kira", 1);
    const qint64 fuel = add("yakıt", 2);
    auto* cash = new RecordTableModel<CashEntry>(
        {{QStringLiteral("Açıklama"), [](const CashEntry& e) { return e.note; }}}, &window);
    // Names the table to watch and how to read it. No separate load is called afterwards: the rows
    // are expected as soon as the loader is set.
    cash->setLoader({QStringLiteral("cash_entries")},
                    [&db, book] { return db.cash().getCashEntries(book); });
    // Links database changes to the model; with it the insert further down reloads the list
    // without the test asking.
    QObject::connect(&db.changes(), &DataChangeHub::changed, cash,
                     &RecordTableModelBase::onTablesChanged);
    const auto notes = [cash] {
        QStringList out;
        for (const CashEntry& e : cash->rows()) {
            out << e.note;
        }
        return out;
    };
    ASSERT_EQ(notes(), (QStringList{"kira", "yakıt"}));

    // The callback dereferences the optional id, which holds a value because these rows were read
    // from the database.
    UndoableDeletion::removeOne<CashEntry>(
        screen, cash, fuel, QStringLiteral("cash_%1").arg(fuel),
        [&db](const CashEntry& e) { db.cash().deleteCash(*e.id); },
        QStringLiteral("Kayıt silindi"));
    add("maaş", 3);  // another write reloads the list; the waiting row stays out
    EXPECT_EQ(notes(), (QStringList{"kira", "maaş"}));
    timers->advance(4000);
    // Asks the database and not the model: of three entries two are left, so the waiting deletion
    // has really been carried out.
    EXPECT_EQ(db.cash().getCashEntries(book).size(), 2);
    EXPECT_EQ(notes(), (QStringList{"kira", "maaş"}));
    // The row is now missing because the table no longer has it, not because the model still hides
    // it.
    EXPECT_FALSE(cash->isWithheld(fuel));
}

namespace {

// A deletion that finishes without suspending. An exception thrown in a coroutine is kept in its
// task and comes out where the task is awaited, not at the call. The co_return is what makes this
// function a coroutine.
QCoro::Task<> deleteAtOnce(qint64 id, QList<qint64>* deleted, bool fails)
{
    if (fails) {
        throw StateError(QStringLiteral("Kayıt kilitli."));
    }
    deleted->append(id);
    co_return;
}

// Reduces entries to their ids for comparison; one that was not saved would appear as 0.
QList<qint64> idsOf(const QList<CashEntry>& entries)
{
    QList<qint64> ids;
    for (const CashEntry& entry : entries) {
        ids.append(entry.id.value_or(0));
    }
    return ids;
}

}  // namespace

TEST_F(ListKitTest, ARecordOfAModelOfItsOwnGoesAfterTheGraceOrComesBackInStoredOrder)
{
    struct Case {
        const char* what;
        bool undo;
        bool fails;
        QList<qint64> idsAfter;
        QList<qint64> deletedAfter;
        // How often the list was told to show itself: once when the record is taken, and once more
        // when it comes back. A deletion that succeeds adds nothing, so it stays at 1.
        int shownAfter;
    };
    const Case cases[] = {
        {"taken back in time", true, false, {1, 2, 3}, {}, 2},
        {"deleted after the grace period", false, false, {1, 3}, {2}, 1},
        {"a deletion that fails", false, true, {1, 2, 3}, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 2 and 3 share a time stamp: the id keeps them in order.
        QList<CashEntry> stored;
        for (const auto& [id, ts] : {std::pair{1, 10}, std::pair{2, 20}, std::pair{3, 20}}) {
            CashEntry entry(7, 100, true, QString());
            entry.id = id;
            entry.ts = ts;
            stored.append(entry);
        }
        QList<CashEntry> entries = stored;
        QList<qint64> deleted;
        int shown = 0;
        // takeById removes the record from entries while the arguments are evaluated, so the list
        // is already shorter when the waiting starts. The key is the prefix plus the id, here
        // "cash_2". The put-back callback serves both the undo and a failed deletion.
        UndoableDeletion::removeTaken<CashEntry>(
            screen, UndoableDeletion::takeById(entries, 2), QStringLiteral("cash_"),
            [&deleted, fails = c.fails](qint64 id) { return deleteAtOnce(id, &deleted, fails); },
            QStringLiteral("Hareket silindi"),
            [&entries](const CashEntry& entry) { UndoableDeletion::putBackStored(entries, entry); },
            [&shown] { ++shown; });
        EXPECT_EQ(idsOf(entries), (QList<qint64>{1, 3}));
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(SnackBar::current(&window)->text(), QStringLiteral("Hareket silindi"));
        // A read meanwhile leaves the waiting record out.
        QList<CashEntry> reread = stored;
        // Finds the waiting records by the same prefix, so it must match the one passed to
        // removeTaken; record 2 would otherwise reappear in the reread list.
        UndoableDeletion::leaveOutWaiting(reread, QStringLiteral("cash_"));
        EXPECT_EQ(idsOf(reread), (QList<qint64>{1, 3}));

        if (c.undo) {
            clickUndo();
        }
        timers->advance(4000);
        // Record 2 with time 20 goes back after 1 with time 10 and before 3, which has the same
        // time but the higher id.
        EXPECT_EQ(idsOf(entries), c.idsAfter);
        EXPECT_EQ(deleted, c.deletedAfter);
        EXPECT_EQ(shown, c.shownAfter);
        // Whichever way it ended, the key must be free again, or later reads would go on leaving
        // the record out.
        EXPECT_FALSE(UndoService::isPending(QStringLiteral("cash_2")));
        if (c.fails) {
            // The notice of the deletion gives way to the error, so the user learns why the record
            // is back.
            EXPECT_EQ(SnackBar::current(&window)->text(),
                      friendlyError(
                          std::make_exception_ptr(StateError(QStringLiteral("Kayıt kilitli.")))));
        }
    }

    // A record no longer listed is neither taken nor scheduled.
    QList<CashEntry> none;
    int shown = 0;
    // takeById finds nothing in an empty list, and removeTaken must then do nothing at all: no
    // key, no call to show the list.
    UndoableDeletion::removeTaken<CashEntry>(
        screen, UndoableDeletion::takeById(none, 9), QStringLiteral("cash_"),
        [](qint64) -> QCoro::Task<> { co_return; }, QStringLiteral("Hareket silindi"),
        [](const CashEntry&) {}, [&shown] { ++shown; });
    EXPECT_EQ(shown, 0);
    EXPECT_TRUE(UndoService::pendingKeys().isEmpty());
}

TEST_F(ListKitTest, ACardListStackShowsTheSpinnerThenTheCardsOrItsEmptyPage)
{
    struct Case {
        const char* name;
        QStringList keys;
        bool failed;
        const char* shown;
    };
    const Case cases[] = {
        {"no card", {}, false, "emptyPage"},
        {"two cards", {QStringLiteral("a"), QStringLiteral("b")}, false, "cardList"},
        {"a failed read", {QStringLiteral("a")}, true, "readFailure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget page;
        auto* stack = new CardListStack(&page);
        // The model holds keys only and asks this function for a card's content, so the cases need
        // nothing but strings.
        auto* model = new CardListModel(
            [](const QString& key) {
                return CardListModel::Card{QStringLiteral("archive"), key, QString()};
            },
            CardListModel::Trailing::Menu, CardListModel::BusyLook::Spinner, &page);
        auto* empty = new QLabel(QStringLiteral("Henüz yok"), stack);
        empty->setObjectName(QStringLiteral("emptyPage"));
        CardListView* list = stack->addCards(empty, model, QStringLiteral("cardList"));
        ASSERT_EQ(list, stack->list());
        EXPECT_EQ(list->parentWidget(), stack);
        EXPECT_EQ(list->model(), model);
        EXPECT_EQ(stack->findChild<CardListView*>(QStringLiteral("cardList")), list);
        // Nothing read yet: the spinner, and the empty page stands for the content.
        EXPECT_EQ(stack->currentWidget()->objectName(), QStringLiteral("loadingPage"));
        // content() says which page belongs to the present keys, whatever is on display: with no
        // keys yet it is the empty page, though the spinner shows.
        EXPECT_EQ(stack->content(), empty);

        // A failed read is played step by step, with a key in the model, to show that the failure
        // page wins over cards that are there. The other cases use showKeys, which fills the model
        // and picks the page in one call.
        if (c.failed) {
            stack->setFailure(QStringLiteral("Disk okunamadı"), QStringLiteral("error_outline"),
                              QStringLiteral("readFailure"));
            model->setKeys(c.keys);
            stack->showState(false, stack->content());
        } else {
            stack->showKeys(c.keys);
        }
        EXPECT_EQ(stack->currentWidget()->objectName(), QString::fromLatin1(c.shown));
        EXPECT_EQ(model->keys(), c.keys);
        EXPECT_EQ(list->model()->rowCount(), c.keys.size());
        // For the failed read this is the list, although the failure page is on display. The cast
        // gives both branches one pointer type, as QLabel and CardListView pointers have none in
        // common.
        EXPECT_EQ(stack->content(), c.keys.isEmpty() ? static_cast<QWidget*>(empty) : list);
    }
}

// A click on a card's end control is the end control's alone; anywhere else it is the card's.
TEST_F(ListKitTest, ACardListTellsItsEndControlFromTheCard)
{
    QWidget page;
    page.resize(400, 300);
    auto* model = new CardListModel(
        [](const QString& key) {
            return CardListModel::Card{QStringLiteral("archive"), key, QString()};
        },
        CardListModel::Trailing::Menu, CardListModel::BusyLook::Spinner, &page);
    model->setKeys({QStringLiteral("a"), QStringLiteral("b")});
    auto* list = new CardListView(&page);
    list->setModel(model);
    list->resize(400, 300);
    page.show();
    // Both signals are watched, so each click can be checked for the signal it must not send as
    // well.
    QSignalSpy ends(list, &CardListView::trailingClicked);
    QSignalSpy cards(list, &CardListView::cardClicked);

    // Aims at the middle of the end control of row 1, in viewport coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->trailingRect(1).center());
    ASSERT_EQ(ends.count(), 1);
    // Row 1 and not 0, so a signal that named the first card by mistake would be noticed.
    EXPECT_EQ(ends.at(0).at(0).toModelIndex().row(), 1);
    EXPECT_EQ(cards.count(), 0);
    // The next click, on the card itself, is the card's.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(model->index(1, 0)).topLeft() + QPoint(20, 10));
    // Still one: the second click, 20 pixels in and 10 down from the card's top left corner, must
    // add nothing here.
    EXPECT_EQ(ends.count(), 1);
    ASSERT_EQ(cards.count(), 1);
    EXPECT_EQ(cards.at(0).at(0).toModelIndex().row(), 1);
}
