// The list-screen frame on a real database file: a small vehicle list built on it, as a list
// screen of the program is, reading and deleting through the real operations.
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QFuture>
#include <QHBoxLayout>
#include <QPromise>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStringListModel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

#include <QCoroFuture>
#include <QCoroTask>

#include "operations/deferred_write.h"
#include "operations/export_operations.h"
#include "operations/vehicle_operations.h"
#include "screens/settings/app_state_page_fixture.h"
#include "services/app_shortcut_registry.h"
#include "services/export_service.h"
#include "services/undo_service.h"
#include "services/worker_task.h"
#include "support/save_dialog_answer.h"
#include "utils/app_error.h"
#include "theme/app_theme.h"
#include "theme/material_icons.h"
#include "utils/friendly_error.h"
#include "widgets/floating_action_button.h"
#include "widgets/list_screen_frame.h"
#include "widgets/popup_actions.h"
#include "widgets/record_card_delegate.h"
#include "widgets/record_table_model.h"
#include "widgets/record_tile_delegate.h"
#include "widgets/selection_bar.h"
#include "widgets/selection_state.h"
#include "widgets/snack_bar.h"
#include "widgets/tile_painter.h"
#include "widgets/sort_menu_button.h"

namespace {

// Outside the kinds 0 and 1 that the chips use as keys, so it can stand for "no filter".
constexpr int kAllKinds = -1;

// Vehicles by name, with chips by kind and two orders, as the fleet list shows them.
class TestVehicleList : public QWidget {
public:
    // `shape` changes the spec before the frame is made.
    // `removals`, where given, takes the ids deleted through the frame's operation overload.
    explicit TestVehicleList(bool actionsNeedRead,
                             const std::function<void(ListScreenFrame::Spec&)>& shape = {},
                             QList<qint64>* removals = nullptr)
    {
        auto* layout = new QVBoxLayout(this);
        // The third column carries the kind as a number in text form and exists for the filter: a
        // vehicle of kind makine gives "1", which is also the key of its chip.
        model = new RecordTableModel<Vehicle>(
            {{QStringLiteral("Ad"), [](const Vehicle& v) { return v.name; }},
             {QStringLiteral("Bilgi"), [](const Vehicle& v) { return v.brandModel; }},
             {QStringLiteral("Tür"),
              [](const Vehicle& v) { return QString::number(static_cast<int>(v.type)); }}},
            this);
        // The order from source to screen is model, proxy, list. Filtering and sorting happen in
        // the proxy and leave the rows of the model as they were read.
        proxy = new QSortFilterProxyModel(this);
        proxy->setSourceModel(model);
        proxy->setFilterKeyColumn(2);
        // Sorting asks the model for its sort values under this role instead of comparing the
        // displayed text.
        proxy->setSortRole(RecordTableModelBase::SortRole);
        // The callbacks capture `this` and run later, when the members they use have been set. The
        // names given here are those by which the tests find the widgets.
        ListScreenFrame::Spec spec{
            .subtitle = QStringLiteral("Araçlar"),
            .name = QStringLiteral("testVehicle"),
            .sortLabels = {QStringLiteral("Ada göre"), QStringLiteral("Ada göre (Z-A)")},
            .exports = true,
            .failure = {QStringLiteral("testVehiclesError")},
            .tables = {QStringLiteral("vehicles")},
            .load = [this] { load(); },
            .listName = QStringLiteral("testVehicleList"),
            .deleteActionName = QStringLiteral("testVehicleDeleteAction"),
            .emptyIcon = QStringLiteral("local_shipping"),
            .emptyText = QStringLiteral("Henüz araç yok."),
            .emptyName = QStringLiteral("testVehiclesEmpty"),
            .add = [this] { ++adds; },
            .addText = QStringLiteral("Ekle"),
            .addName = QStringLiteral("testVehicleAddFab"),
            .firstText = QStringLiteral("İlk kaydı ekle"),
            .firstName = QStringLiteral("firstTestVehicleButton"),
            .actionsNeedRead = actionsNeedRead};
        // Has to come before the frame is made, because the spec is moved into it and cannot be
        // changed afterwards.
        if (shape) {
            shape(spec);
        }
        frame = new ListScreenFrame(this, layout, model, proxy, std::move(spec));
        // The function at the end lets the frame ask for the current kind whenever it needs it, so
        // the page stays the one owner of the choice.
        frame->addChips({{kAllKinds, QStringLiteral("Tümü"), QStringLiteral("kindChip_all")},
                         {0, QStringLiteral("Araç"), QStringLiteral("kindChip_0")},
                         {1, QStringLiteral("Makine"), QStringLiteral("kindChip_1")}},
                        [this] { return kind; });
        connect(frame, &ListScreenFrame::chipChosen, this, [this](int key) {
            kind = key;
            // An empty filter string matches every row, which is how the "all" chip removes the
            // filter.
            proxy->setFilterFixedString(key == kAllKinds ? QString() : QString::number(key));
            // Follows the change of `kind` and of the filter, so that the frame shows the chips
            // and the list by the new state.
            frame->refresh();
        });
        // Null for a head without the action row, as with subtitleOnly and none, so it must be
        // checked before connecting.
        if (frame->actions()) {
            connect(frame->actions(), &ListActionRow::sortChosen, this, [this](int option) {
                // Option 0 is the first of the two sort labels, A to Z, and option 1 the reverse.
                proxy->sort(0, option == 0 ? Qt::AscendingOrder : Qt::DescendingOrder);
            });
        }
        frame->opensWith<Vehicle>([this](const Vehicle& v) { opened.append(v.name); });
        if (removals) {
            // Two ways to delete are set up for comparison: this one returns the operation's task
            // and leaves running it to the frame, while the other starts the deferred write
            // itself.
            frame->deletesById<Vehicle>(
                QStringLiteral("testVehicle_"),
                [removals](qint64 id) {
                    // Noted when the operation is called, not when the card leaves the list, so
                    // the list shows when the frame really starts writing.
                    removals->append(id);
                    return VehicleOperations::deleteVehicle(id);
                },
                QStringLiteral("Kayıt silinemedi"), QStringLiteral("Kayıt silindi"),
                QStringLiteral("%1 kayıt silindi"));
        } else {
            frame->deletesWith<Vehicle>(
                QStringLiteral("testVehicle_"),
                [](const Vehicle& v) {
                    // A record without an id is passed on as id 0.
                    DeferredWrite::run(VehicleOperations::deleteVehicle(v.id.value_or(0)),
                                       QStringLiteral("Kayıt silinemedi"));
                },
                QStringLiteral("Kayıt silindi"), QStringLiteral("%1 kayıt silindi"));
        }
        // Comes after the chips and the handlers have been given, as on the other pages in these
        // tests.
        frame->finish();
    }

    QCoro::Task<> load() { co_await frame->readRows(VehicleOperations::vehicles()); }
    // Reads the names through the proxy, so the answer is in the order and with the filter that
    // the user sees.
    QStringList shown() const
    {
        QStringList names;
        for (int row = 0; row < proxy->rowCount(); ++row) {
            names.append(proxy->index(row, 0).data().toString());
        }
        return names;
    }

    RecordTableModel<Vehicle>* model;
    QSortFilterProxyModel* proxy;
    ListScreenFrame* frame;
    // The chosen chip's key, read back by the frame through the function given to addChips.
    int kind = kAllKinds;
    int adds = 0;
    QStringList opened;
};

// Adds vehicles on a real database to the page fixture, with timers the tests move by hand, so a
// grace period passes without waiting.
class ListScreenFrameTest : public AppStatePageFixture {
protected:
    void SetUp() override
    {
        AppStatePageFixture::SetUp();
        window.resize(640, 700);
        stack->resize(640, 700);
    }
    void TearDown() override
    {
        // A deletion still waiting for its grace period would otherwise reach into the next test.
        // This has to happen before the base class takes its surroundings down.
        for (const QString& key : UndoService::pendingKeys()) {
            UndoService::cancel(key);
        }
        AppStatePageFixture::TearDown();
    }
    qint64 vehicle(const QString& name, VehicleType type = VehicleType::arac)
    {
        // Saving gives the record back with its new id, which tests use to select or delete it.
        return *QCoro::waitFor(VehicleOperations::save(Vehicle(name, type))).id;
    }
    TestVehicleList* open(bool actionsNeedRead = false,
                          const std::function<void(ListScreenFrame::Spec&)>& shape = {})
    {
        auto* page = new TestVehicleList(actionsNeedRead, shape);
        push(page);
        // Returns only after the first read is over, or records a failure after three seconds. A
        // test that wants to see the spinner has to push its page itself.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !page->frame->isLoading(); }, 3000));
        return page;
    }
    // Goes to the database past the page, so it tells what was written and not what the list
    // shows. Sorted, so the expected names do not depend on the order of the query.
    QStringList storedNames() const
    {
        QStringList names;
        for (const Vehicle& v : DatabaseHelper::instance().service().getVehicles()) {
            names.append(v.name);
        }
        names.sort();
        return names;
    }
    // A missing widget and a hidden one both count as not visible. Since isVisible() takes the
    // parents into account, a widget on a stack page behind another is not visible either.
    static bool visible(QWidget* page, const char* name)
    {
        auto* widget = page->findChild<QWidget*>(QString::fromLatin1(name));
        return widget && widget->isVisible();
    }
};

}  // namespace

// Each case reads once and checks which of the three pages comes and whether the head row and the
// add button are there. A failed read hides those two only if the page says its actions need a
// read.
TEST_F(ListScreenFrameTest, TheSpinnerGivesWayToTheListTheEmptyStateOrTheFailure)
{
    enum class Rows { some, none, failed };
    struct Case {
        const char* label;
        Rows rows;
        bool actionsNeedRead;
        // What shows once read.
        const char* page;
        bool headRow;
        bool addButton;
    };
    const Case cases[] = {
        {"rows", Rows::some, false, "testVehicleList", true, true},
        {"no rows", Rows::none, false, "testVehiclesEmpty", true, true},
        {"a failed read", Rows::failed, false, "testVehiclesError", true, true},
        {"a failed read that hides the actions", Rows::failed, true, "testVehiclesError", false,
         false},
        {"rows, actions needing a read", Rows::some, true, "testVehicleList", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Cases share one database, so each begins with an empty table.
        db().database().executeScript(QStringLiteral("DELETE FROM vehicles"));
        if (c.rows == Rows::some) {
            vehicle(QStringLiteral("34 ABC 123"));
        }
        if (c.rows == Rows::failed) {
            // The page's query then finds no table and fails, and the rename can be undone later
            // without losing the schema.
            db().database().executeScript(QStringLiteral("ALTER TABLE vehicles RENAME TO gone"));
        }
        // Not through open(), which would wait until the spinner is gone.
        auto* page = new TestVehicleList(c.actionsNeedRead);
        push(page);
        // Still true straight after the push, before the event loop had a chance to bring the
        // read's end.
        EXPECT_TRUE(visible(page, "loadingPage"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !page->frame->isLoading(); }, 3000));
        EXPECT_TRUE(visible(page, c.page));
        EXPECT_EQ(visible(page, "testVehicleSortButton"), c.headRow);
        EXPECT_EQ(visible(page, "testVehicleAddFab"), c.addButton);
        EXPECT_EQ(visible(page, "firstTestVehicleButton"), c.rows == Rows::none);
        if (c.rows == Rows::failed) {
            QString expected;
            try {
                // The refused read itself: awaiting a task that failed before it suspended
                // hangs.
                db().service().getVehicles();
            } catch (...) {
                // Worded by the same function from the same refused query, so the test does not
                // depend on the exact text of the database's message.
                expected = friendlyError(std::current_exception());
            }
            EXPECT_FALSE(expected.isEmpty());
            EXPECT_EQ(page->frame->body()->errorText(), expected);
            // Must come before the click on the retry, or the second read would fail as well. The
            // table was emptied at the start of the case, so that read ends in the empty state.
            db().database().executeScript(QStringLiteral("ALTER TABLE gone RENAME TO vehicles"));

            // The failure's page is no dead end: "Tekrar Dene" reads again.
            auto* retry = page->findChild<QPushButton*>(QStringLiteral("testVehiclesErrorRetry"));
            ASSERT_NE(retry, nullptr);
            EXPECT_EQ(retry->text(), QStringLiteral("Tekrar Dene"));
            QTest::mouseClick(retry, Qt::LeftButton);
            ASSERT_TRUE(QTest::qWaitFor([&] { return visible(page, "testVehiclesEmpty"); }, 3000));
            EXPECT_TRUE(page->frame->body()->errorText().isEmpty());
        }
        stack->pop();
    }
}

TEST_F(ListScreenFrameTest, TheHeadShowsWhatItsShapeHasAndTheListReadsUnderAny)
{
    vehicle(QStringLiteral("34 ABC 123"));
    struct Case {
        const char* name;
        ListScreenFrame::Head head;
        bool subtitle;
        bool actions;
    };
    // One line for each shape of the head: the row, the subtitle alone, and nothing. List and add
    // button must be there under all three.
    for (const Case& c : {Case{"row", ListScreenFrame::Head::barReplacesRow, true, true},
                          Case{"subtitle", ListScreenFrame::Head::subtitleOnly, true, false},
                          Case{"none", ListScreenFrame::Head::none, false, false}}) {
        SCOPED_TRACE(c.name);
        TestVehicleList* page =
            open(false, [&c](ListScreenFrame::Spec& spec) { spec.head = c.head; });
        // The subtitle is looked for by its text, and a hidden label does not count.
        bool subtitle = false;
        for (const QLabel* label : page->findChildren<QLabel*>()) {
            subtitle =
                subtitle || (label->text() == QStringLiteral("Araçlar") && label->isVisible());
        }
        EXPECT_EQ(subtitle, c.subtitle);
        EXPECT_EQ(visible(page, "testVehicleSortButton"), c.actions);
        // head() is null not only when there is no head at all but also when there is only the
        // subtitle.
        EXPECT_EQ(page->frame->head() != nullptr, c.actions);
        EXPECT_EQ(page->shown(), QStringList{QStringLiteral("34 ABC 123")});
        EXPECT_TRUE(visible(page, "testVehicleList"));
        EXPECT_TRUE(visible(page, "testVehicleAddFab"));
        stack->pop();
    }
}

// Runs a bulk deletion twice, first taken back and then left alone, and compares the shown list
// with the stored rows.
TEST_F(ListScreenFrameTest, SelectAllTakesTheShownRowsAndTheBulkDeletionWaitsForGeriAl)
{
    vehicle(QStringLiteral("Ada"));
    const qint64 bora = vehicle(QStringLiteral("Bora"), VehicleType::makine);
    const qint64 cem = vehicle(QStringLiteral("Cem"), VehicleType::makine);
    TestVehicleList* page = open();
    findIn<QToolButton>(page, "enterSelectionButton")->click();
    EXPECT_FALSE(visible(page, "testVehicleAddFab"));
    // The kind is switched while selecting, so "select all" has to go by the filtered list: the
    // result is Bora and Cem, without Ada.
    findIn<QPushButton>(page, "kindChip_1")->click();
    EXPECT_TRUE(findIn<QPushButton>(page, "kindChip_1")->isChecked());
    findIn<QPushButton>(page, "selectAllButton")->click();
    EXPECT_EQ(page->frame->selection()->selected(), (QSet<qint64>{bora, cem}));

    findIn<QPushButton>(page, "deleteSelectedButton")->click();
    EXPECT_EQ(snack(), QStringLiteral("2 kayıt silindi"));
    EXPECT_FALSE(page->frame->selection()->isActive());
    EXPECT_TRUE(visible(page, "testVehicleAddFab"));
    // The two cards leave at once, and Ada is kept out by the filter, so nothing is shown although
    // all three rows are still stored.
    EXPECT_TRUE(page->shown().isEmpty());
    // The snack's own button takes the deletion back before the grace period ends.
    QTest::mouseClick(SnackBar::current(stack)->actionButton(), Qt::LeftButton);
    EXPECT_EQ(page->shown().size(), 2);
    // Moves past the whole grace period to show that a deletion taken back writes nothing later
    // either.
    timers->advance(UndoService::kGraceMs);
    EXPECT_EQ(storedNames(), (QStringList{"Ada", "Bora", "Cem"}));

    // The deletion had ended the selection, so it is switched on again before one row is ticked.
    page->frame->selection()->setActive(true);
    page->frame->selection()->toggle(bora);
    findIn<QPushButton>(page, "deleteSelectedButton")->click();
    timers->advance(UndoService::kGraceMs);
    EXPECT_EQ(storedNames(), (QStringList{"Ada", "Cem"}));
}

// The same tap and key are tried outside and inside a selection, where they mean different things.
TEST_F(ListScreenFrameTest, TheDeleteKeyTakesOneCardAndATapOpensIt)
{
    vehicle(QStringLiteral("Ada"));
    vehicle(QStringLiteral("Bora"));
    TestVehicleList* page = open();
    auto* view = findIn<QListView>(page, "testVehicleList");
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(1, 0)).center());
    EXPECT_EQ(page->opened, QStringList{QStringLiteral("Bora")});

    // The key works on the current card and goes to the widget with the focus, so both are set
    // first.
    view->setCurrentIndex(view->model()->index(0, 0));
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(snack(), QStringLiteral("Kayıt silindi"));
    EXPECT_EQ(page->shown(), QStringList{QStringLiteral("Bora")});
    timers->advance(UndoService::kGraceMs);
    EXPECT_EQ(storedNames(), QStringList{QStringLiteral("Bora")});

    // While selecting a tap ticks and the key deletes nothing.
    page->frame->selection()->setActive(true);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(0, 0)).center());
    EXPECT_EQ(page->frame->selection()->count(), 1);
    // Still the one record opened by the first tap; the tap made while selecting added none.
    EXPECT_EQ(page->opened.size(), 1);
    view->setCurrentIndex(view->model()->index(0, 0));
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(page->shown(), QStringList{QStringLiteral("Bora")});
}

// The order is changed through the menu, then the list is expected to follow a write it did not
// make.
TEST_F(ListScreenFrameTest, TheSortMenuOrdersTheListAndAChangeReadsItAgain)
{
    vehicle(QStringLiteral("Bora"));
    vehicle(QStringLiteral("Ada"));
    TestVehicleList* page = open();
    auto* sort = findIn<SortMenuButton>(page, "testVehicleSortButton");
    // Option 1 comes first and 0 last, so each click changes the order and the list ends from A to
    // Z, the order in which "Cem" is expected further down.
    for (const int option : {1, 0}) {
        QTest::mouseClick(sort, Qt::LeftButton);
        ASSERT_TRUE(sort->openMenu());
        sort->openMenu()->actions().at(option)->trigger();
        // Triggering the action from code does not close the menu, and the next round opens it by
        // a click again.
        sort->openMenu()->close();
        EXPECT_EQ(sort->selectedIndex(), option);
        EXPECT_EQ(page->shown(),
                  option == 0 ? (QStringList{"Ada", "Bora"}) : (QStringList{"Bora", "Ada"}));
    }
    // A write elsewhere to the list's table: the list reads it.
    vehicle(QStringLiteral("Cem"));
    // Nothing calls the page here: it learns of the write because its spec names the table
    // "vehicles".
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->shown().size() == 3; }, 3000));
    EXPECT_EQ(page->shown(), (QStringList{"Ada", "Bora", "Cem"}));
}

// The three ways to add all lead to the spec's one callback, so the count after them is 3.
TEST_F(ListScreenFrameTest, TheAddButtonTheFirstButtonAndCtrlNAddButNotWhileSelecting)
{
    TestVehicleList* page = open();
    findIn<QPushButton>(page, "firstTestVehicleButton")->click();
    QTest::mouseClick(findIn<QPushButton>(page, "testVehicleAddFab"), Qt::LeftButton);
    EXPECT_EQ(AppShortcutRegistry::addNewOwner(), page);
    AppShortcutRegistry::triggerAddNew();
    EXPECT_EQ(page->adds, 3);
    page->frame->selection()->setActive(true);
    // The page may still own the key, but while selecting it must not add, so the count stays at
    // 3.
    AppShortcutRegistry::triggerAddNew();
    EXPECT_EQ(page->adds, 3);
    stack->pop();
    // A widget given to deleteLater goes only when its event is handled, and no event loop runs
    // between these lines. Sending the events by hand lets the page go now, so the check sees the
    // key without an owner.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(AppShortcutRegistry::addNewOwner(), nullptr);
}

TEST_F(ListScreenFrameTest, TheFirstButtonShowsThePagesOwnIconElseTheWhiteAdd)
{
    // With blank icons all the images would be equal and the comparison would prove nothing.
    if (!MaterialIcons::available()) {
        GTEST_SKIP() << "no icon font: every icon is blank";
    }
    // QIcon has no comparison of its own, so both icons are drawn at the same size and their
    // pixels compared.
    const auto image = [](const QIcon& icon) { return icon.pixmap(18).toImage(); };
    const QIcon people = MaterialIcons::icon(QStringLiteral("people"), Qt::darkBlue, 18);
    const QIcon add = MaterialIcons::icon(QStringLiteral("add"), Qt::white, 18);
    struct Case {
        const char* label;
        QIcon given;
        QIcon shown;
    };
    const Case cases[] = {{"none given", {}, add}, {"the page's own", people, people}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // An empty icon in the spec leaves the choice to the frame, which is the first case.
        TestVehicleList* page =
            open(false, [&c](ListScreenFrame::Spec& spec) { spec.firstIcon = c.given; });
        auto* first = findIn<QPushButton>(page, "firstTestVehicleButton");
        EXPECT_EQ(image(first->icon()), image(c.shown));
        first->click();
        EXPECT_EQ(page->adds, 1);
        stack->pop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Whatever room a page keeps under its results, its last row scrolls clear of the add button.
TEST_F(ListScreenFrameTest, TheLastRowScrollsClearOfTheAddButtonAndNothingScrollsSideways)
{
    // Far more rows than fit the page, so the list has to scroll. The numbers are padded to two
    // digits, from "Araç 00" to "Araç 59", so order by name is also order by number.
    for (int i = 0; i < 60; ++i) {
        vehicle(QStringLiteral("Araç %1").arg(i, 2, 10, QLatin1Char('0')));
    }
    // The room kept below goes from the frame's own constant down to nothing; the last row must
    // clear the button in each case.
    for (const int bottom : {ListScreenFrame::kRoomUnderList, 8, 0}) {
        SCOPED_TRACE(bottom);
        TestVehicleList* page = open(false, [bottom](ListScreenFrame::Spec& spec) {
            spec.margins = {16, 8, 16, bottom};
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->proxy->rowCount() == 60; }));
        RecordListView* list = page->frame->list();
        // Lets pending layout work run first, so that the scroll range is that of the final size.
        QCoreApplication::processEvents();
        list->scrollToBottom();
        // Goes to the very end of the range, including any room the list keeps beyond its last
        // row.
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        const QModelIndex last = list->model()->index(list->model()->rowCount() - 1, 0);
        // visualRect is in viewport coordinates. Moved into the page's coordinates, it can be
        // compared with the place of the button.
        const QRect row =
            list->visualRect(last).translated(list->viewport()->mapTo(page, QPoint()));
        const QRect fab = page->frame->fab()->geometry();
        EXPECT_TRUE(page->frame->fab()->isVisible());
        EXPECT_LT(row.bottom(), fab.top()) << "row " << row.bottom() << " fab " << fab.top();
        // Nor does the list ever scroll sideways under its cards.
        EXPECT_EQ(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
        stack->pop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// One export that is saved through the dialog, then one whose task fails before there is anything
// to save.
TEST_F(ListScreenFrameTest, TheCsvIsSavedWhereChosenOrItsFailureShown)
{
    // Answers the save dialog in place of a user and keeps a record of what was asked, so no real
    // dialog has to be handled.
    SaveDialogAnswer answer(homeDir());
    TestVehicleList* page = open();
    const QString path = QCoro::waitFor(page->frame->exportCsv(
        ExportOperations::saveCsv(QStringLiteral("Orvanta_Test"), {QStringLiteral("Ad")},
                                  {{QStringLiteral("Ada")}}),
        QStringLiteral("Araçlar")));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(path, answer.last());
    ASSERT_EQ(answer.asked.size(), 1);
    EXPECT_EQ(answer.asked.first().title, QStringLiteral("Araçlar"));

    // The write fails on its worker, after the window went on.
    auto failing = []() -> QCoro::Task<QString> {
        // The exception is thrown in the worker and comes out at the co_await, so exportCsv meets
        // a task that fails after it was suspended and not one that failed at once.
        auto writing = startOnWorker(
            []() -> QString { throw AppError(QStringLiteral("Klasöre yazılamadı.")); });
        co_return (co_await writing).take();
    };
    const QString failed =
        QCoro::waitFor(page->frame->exportCsv(failing(), QStringLiteral("Araçlar")));
    EXPECT_TRUE(failed.isEmpty());
    EXPECT_EQ(snack(), QStringLiteral("Klasöre yazılamadı."));
    // Still the one question from the first export: the failed one ended with its message and
    // asked for no place to save.
    EXPECT_EQ(answer.asked.size(), 1);
}

TEST_F(ListScreenFrameTest, EachTileIsMadeOfTheShownRecordAndItsBadgeClickNamesIt)
{
    vehicle(QStringLiteral("Ada"));
    vehicle(QStringLiteral("Bora"));
    TestVehicleList* page = open();
    // Badges of very different widths: a tile made of the wrong record misses the click.
    const auto tileOf = [](const Vehicle& v) {
        // The same function makes the tiles for painting and, further down, for working out where
        // to click, so both speak of the same badge.
        return RecordTile{.icon = QStringLiteral("local_shipping"),
                          .color = Qt::darkGreen,
                          .title = v.name,
                          .badge = v.name == QStringLiteral("Bora")
                                       ? QStringLiteral("Bora'nın çok uzun rozeti")
                                       : QStringLiteral("A")};
    };
    // Given after the page was opened, so the tiles replace the way the page painted its cards
    // until then.
    RecordTileDelegate* delegate = page->frame->paintsTiles<Vehicle>(tileOf);
    delegate->setBadgeClickable(true);
    QStringList clicked;
    QObject::connect(
        delegate, &RecordTileDelegate::badgeClicked, page,
        [&](const QModelIndex& index) { clicked.append(page->model->recordAt(index)->name); });
    // Bora first: the shown order is not the model's.
    page->proxy->sort(0, Qt::DescendingOrder);
    auto* view = findIn<QListView>(page, "testVehicleList");
    EXPECT_EQ(view->itemDelegate(), delegate);
    for (int row = 0; row < 2; ++row) {
        const QModelIndex index = view->model()->index(row, 0);
        const Vehicle* shown = page->model->recordAt(index);
        ASSERT_NE(shown, nullptr);
        // The badge's place depends on the width of its text, so its rectangle is worked out from
        // the shown record. The long badge and the single letter lie differently enough that a
        // mix-up of records is noticed.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          RecordTileDelegate::badgeRect(view->visualRect(index), tileOf(*shown))
                              .center()
                              .toPoint());
    }
    EXPECT_EQ(clicked, (QStringList{"Bora", "Ada"}));
    // The badge's click opened nothing.
    EXPECT_TRUE(page->opened.isEmpty());
}

TEST_F(ListScreenFrameTest, ATileMayBeLowerAndItsFigureSmaller)
{
    struct Case {
        const char* label;
        // 0: not set.
        int rowHeight;
        int trailingSize;
        int shownHeight;
    };
    // Without a set height a row is as high as the tile and a gap above and below it; a set height
    // of 60 is the height of the whole row and nothing is added.
    const Case cases[] = {
        {"the old default", 0, 14, RecordTileDelegate::kTileHeight + 2 * TilePainter::kGap},
        {"a low card with a smaller figure", 60, 13, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QListView view;
        QStringListModel model(QStringList{QStringLiteral("Ada"), QStringLiteral("Bora")});
        view.setModel(&model);
        const RecordTile tile{.icon = QStringLiteral("build"),
                              .color = Qt::darkGreen,
                              .title = QStringLiteral("Ada"),
                              .badge = QStringLiteral("Açık"),
                              .trailing = QStringLiteral("₺1.500,00"),
                              .trailingSize = c.trailingSize};
        // Works on a plain view without frame or proxy; the tile is the same for each row, since
        // only the measures matter here. The view is the delegate's parent.
        auto* delegate = new RecordTileDelegate(
            &view, [&tile](const QModelIndex&) { return std::optional(tile); }, nullptr);
        if (c.rowHeight > 0) {
            delegate->setRowHeight(c.rowHeight);
        }
        view.setItemDelegate(delegate);
        view.resize(400, 300);
        view.show();
        QCoreApplication::processEvents();
        const QRect second = view.visualRect(model.index(1, 0));
        EXPECT_EQ(second.height(), c.shownHeight);
        // The second row begins where the first ends, so its top is the height of the first row as
        // well.
        EXPECT_EQ(second.top(), c.shownHeight);
        // The badge ends a part's gap before the figure in its own size.
        const int figure = QFontMetrics(AppTheme::current().font(c.trailingSize, 600))
                               .horizontalAdvance(tile.trailing);
        // QRect::right() is the last pixel inside, one less than the edge, hence the + 1. From
        // that edge the card's padding, the figure's width and a gap of 12 are taken off.
        EXPECT_DOUBLE_EQ(RecordTileDelegate::badgeRect(second, tile).right(),
                         second.right() + 1 - TilePainter::kPadding - figure - 12);
    }
}

// For each case the page is opened empty, measured, and measured again after its first row came
// in.
TEST_F(ListScreenFrameTest, APageWithoutHeadMayShowItsEmptyStateToTheEdgesAndLeaveCtrlNFree)
{
    struct Case {
        const char* label;
        bool emptyOutsideMargins;
        bool addKey;
        // Where the empty state's left edge is in the body.
        int emptyLeft;
    };
    const Case cases[] = {
        {"the old default", false, true, 16},
        {"the empty state outside the margins", true, true, 0},
        {"no Ctrl+N", true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        db().database().executeScript(QStringLiteral("DELETE FROM vehicles"));
        TestVehicleList* page = open(false, [&c](ListScreenFrame::Spec& spec) {
            spec.head = ListScreenFrame::Head::none;
            // The left and right margins are both 16, so an empty state inside them begins at 16
            // and is 32 narrower than the body; outside them it begins at 0 and is as wide as the
            // body.
            spec.margins = {16, 4, 16, 80};
            spec.emptyOutsideMargins = c.emptyOutsideMargins;
            spec.addKey = c.addKey;
        });
        EXPECT_EQ(page->findChild<QWidget*>(QStringLiteral("moduleSubtitleBar")), nullptr);
        EXPECT_EQ(page->frame->head(), nullptr);
        QWidget* body = page->frame->body();
        auto* empty = findIn<QWidget>(page, "testVehiclesEmpty");
        ASSERT_TRUE(empty->isVisible());
        // Applies the pending layout now; otherwise the positions below could still be those from
        // before.
        page->frame->column()->activate();
        EXPECT_EQ(empty->mapTo(body, QPoint(0, 0)).x(), c.emptyLeft);
        EXPECT_EQ(empty->width(), body->width() - 2 * c.emptyLeft);
        // Without the key nobody owns Ctrl+N, since no other page has claimed it in this test.
        EXPECT_EQ(AppShortcutRegistry::addNewOwner(), c.addKey ? page : nullptr);

        // The list keeps the margins whichever way the empty state shows.
        vehicle(QStringLiteral("Ada"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return page->shown().size() == 1; }, 3000));
        auto* list = findIn<QWidget>(page, "testVehicleList");
        ASSERT_TRUE(list->isVisible());
        page->frame->column()->activate();
        EXPECT_EQ(list->mapTo(body, QPoint(0, 0)).x(), 16);
        EXPECT_EQ(list->width(), body->width() - 2 * 16);
        stack->pop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Cards as wide as their list: also where the margins come back with the first rows, read
// while the empty state stood to the body's edges.
TEST_F(ListScreenFrameTest, TheCardsFitTheListWhereverTheEmptyStateStands)
{
    vehicle(QStringLiteral("Ada"));
    vehicle(QStringLiteral("Bora"));
    // Both ways are tried, as the body's width changes on the way to the first rows only in the
    // second.
    for (const bool outside : {false, true}) {
        SCOPED_TRACE(outside ? "empty state to the edges" : "empty state in the margins");
        auto* page = new QWidget;
        // Given to the frame both as the source and as the shown model, as this page neither
        // filters nor sorts.
        auto* model = new RecordTableModel<Vehicle>(
            {{QStringLiteral("Ad"), [](const Vehicle& v) { return v.name; }}}, page);
        // Declared before it is made, because the spec's load function needs the pointer and the
        // spec is an argument of the constructor. Captured by reference, it is read when the
        // function runs and gives the finished frame.
        ListScreenFrame* frame = nullptr;
        frame = new ListScreenFrame(
            page, new QVBoxLayout(page), model, model,
            {.subtitle = QStringLiteral("Araçlar"),
             .head = ListScreenFrame::Head::subtitleOnly,
             .margins = {16, 8, 16, 0},
             .failure = {QStringLiteral("testVehiclesError")},
             .load = [&frame] { frame->readRows(VehicleOperations::vehicles()); },
             .listName = QStringLiteral("testVehicleList"),
             .emptyName = QStringLiteral("testVehiclesEmpty"),
             .emptyOutsideMargins = outside});
        // The cards take the width they are given, as a screen's tiles do.
        frame->paintsTiles<Vehicle>([](const Vehicle& v) {
            return RecordTile{.icon = QStringLiteral("local_shipping"), .title = v.name};
        });
        frame->finish();
        push(page);
        auto* view = findIn<QListView>(page, "testVehicleList");
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->isVisible(); }, 3000));
        QCoreApplication::processEvents();
        ASSERT_EQ(view->model()->rowCount(), 2);
        for (int row = 0; row < 2; ++row) {
            const QRect card = view->visualRect(view->model()->index(row, 0));
            // Each card starts at the list's left edge and is exactly as wide as the viewport. A
            // card laid out for the wider body would stick out and give the horizontal scroll bar
            // a range.
            EXPECT_EQ(card.left(), 0) << row;
            EXPECT_EQ(card.width(), view->viewport()->width()) << row;
        }
        EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
        stack->pop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

namespace {

// The vehicles, held until the test hands them over.
QCoro::Task<QList<Vehicle>> heldVehicles(QFuture<QList<Vehicle>> answer)
{
    // Stays suspended until the test finishes its promise, so the time in the middle of a read
    // lasts as long as the test needs.
    co_return co_await answer;
}

}  // namespace

// Two independent options in all four combinations. What they share is the question whether the
// chips can be seen during a later read.
TEST_F(ListScreenFrameTest, ChipsOverTheBodyStayInSightAndEachReadMayShowTheSpinner)
{
    struct Case {
        const char* label;
        bool chipsOverBody;
        bool spinnerOnEachRead;
    };
    const Case cases[] = {
        {"the old default", false, false},
        {"chips over the body", true, false},
        {"the spinner on each read", false, true},
        {"both", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        db().database().executeScript(QStringLiteral("DELETE FROM vehicles"));
        vehicle(QStringLiteral("Ada"));
        TestVehicleList* page = open(false, [&c](ListScreenFrame::Spec& spec) {
            spec.chipsOverBody = c.chipsOverBody;
            spec.spinnerOnEachRead = c.spinnerOnEachRead;
        });
        auto* chip = findIn<QWidget>(page, "kindChip_all");
        QWidget* body = page->frame->body();
        // Chips normally live inside the body and are covered with the rest of it; over the body
        // they are outside and keep their place.
        EXPECT_EQ(body->isAncestorOf(chip), !c.chipsOverBody);
        if (c.chipsOverBody) {
            // The chips, a line, then the body.
            auto* layout = static_cast<QVBoxLayout*>(page->layout());
            // The places are counted back from the body, so whatever else stands above the chips
            // does not matter.
            const int at = layout->indexOf(body);
            auto* line = qobject_cast<QFrame*>(layout->itemAt(at - 1)->widget());
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->frameShape(), QFrame::HLine);
            EXPECT_TRUE(layout->itemAt(at - 2)->widget()->isAncestorOf(chip));
        }

        // A later read, held until its rows come.
        QPromise<QList<Vehicle>> answer;
        // A promise has to be started before results are added to it.
        answer.start();
        // The coroutine starts at the call and stops at the unfinished future, so the frame is in
        // the middle of a read from here on.
        QCoro::Task<bool> reading = page->frame->readRows<Vehicle>(heldVehicles(answer.future()));
        QCoreApplication::processEvents();
        EXPECT_EQ(page->frame->isLoading(), c.spinnerOnEachRead);
        EXPECT_EQ(visible(page, "loadingPage"), c.spinnerOnEachRead);
        EXPECT_EQ(visible(page, "testVehicleList"), !c.spinnerOnEachRead);
        // Chips over the body are in sight while the spinner shows.
        EXPECT_EQ(chip->isVisible(), c.chipsOverBody || !c.spinnerOnEachRead);
        // This vehicle is not in the database, so when it is shown alone the rows must have come
        // from the held read.
        Vehicle kum(QStringLiteral("Kum"), VehicleType::arac);
        kum.id = 99;
        answer.addResult(QList<Vehicle>{kum});
        answer.finish();
        // Finishing the promise lets the coroutine go on, but through the event loop, which
        // waitFor keeps turning.
        EXPECT_TRUE(QCoro::waitFor(std::move(reading)));
        EXPECT_FALSE(page->frame->isLoading());
        EXPECT_TRUE(visible(page, "testVehicleList"));
        EXPECT_EQ(page->shown(), QStringList{QStringLiteral("Kum")});
        EXPECT_TRUE(chip->isVisible());
        stack->pop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

namespace {

// The head of a list that also switches a chip on its own, shows labelled buttons after the
// sort, and places its results itself beside a panel.
class TestSwitchList : public QWidget {
public:
    // The width from which the labelled button shows its text beside the icon; one pixel less
    // gives the icon alone.
    static constexpr int kLabelledFrom = 800;
    // The key of the switch chip, kept apart from the choices 0 and 1, with which it can be on at
    // the same time.
    static constexpr int kOpenOnly = 9;

    TestSwitchList()
    {
        auto* layout = new QVBoxLayout(this);
        model = new RecordTableModel<Vehicle>(
            {{QStringLiteral("Ad"), [](const Vehicle& v) { return v.name; }}}, this);
        frame = new ListScreenFrame(this, layout, model, model,
                                    {.subtitle = QStringLiteral("Araçlar"),
                                     .name = QStringLiteral("switch"),
                                     .sortLabels = {QStringLiteral("Ada göre")},
                                     .selectable = false,
                                     .failure = {QStringLiteral("switchError")},
                                     .load = [this] { load(); },
                                     .listName = QStringLiteral("switchList"),
                                     .emptyName = QStringLiteral("switchEmpty")});
        // The frame makes the button and gives it back; the page keeps the pointer so that its
        // style can be checked.
        labelled = frame->addLabelledButton(QStringLiteral("switchReport"),
                                            QStringLiteral("hourglass_empty"),
                                            QStringLiteral("Rapor"), kLabelledFrom);
        // The true at the end of the last chip makes it a switch: it turns on and off by itself
        // and takes no part in the choice among the other two.
        frame->addChips(
            {{0, QStringLiteral("Tümü"), QStringLiteral("switchAll")},
             {1, QStringLiteral("Araç"), QStringLiteral("switchCars")},
             {kOpenOnly, QStringLiteral("Yalnızca açık"), QStringLiteral("switchOpenOnly"), true}},
            [this] { return kind; });
        connect(frame, &ListScreenFrame::chipChosen, this, [this](int key) {
            // Collects the keys the frame reports, so the test can see that clicks on the switch
            // are not among them.
            told.append(key);
            kind = key;
            frame->refresh();
        });
        auto* row = new QHBoxLayout;
        // Asking for the results here lets the page put them into its own row beside the panel. It
        // is done before finish(), while the page is still being set up.
        row->addWidget(frame->body()->placedResults(), 1);
        // A child of the body's content, so it belongs to the same page of the stack as the list.
        panel = new QLabel(QStringLiteral("Panel"), frame->body()->content());
        row->addWidget(panel);
        frame->column()->addLayout(row, 1);
        frame->finish();
    }

    QCoro::Task<> load() { co_await frame->readRows(VehicleOperations::vehicles()); }

    RecordTableModel<Vehicle>* model;
    ListScreenFrame* frame;
    QToolButton* labelled;
    QLabel* panel;
    int kind = 0;
    QList<int> told;
};

}  // namespace

// Three clicks on the chips, then three widths, then the place of the list in its row.
TEST_F(ListScreenFrameTest, ASwitchChipLabelledButtonsAndResultsPlacedByThePage)
{
    vehicle(QStringLiteral("Ada"));
    auto* page = new TestSwitchList;
    push(page);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->frame->isLoading(); }, 3000));
    auto* all = findIn<QPushButton>(page, "switchAll");
    auto* cars = findIn<QPushButton>(page, "switchCars");
    auto* openOnly = findIn<QPushButton>(page, "switchOpenOnly");
    EXPECT_EQ(page->frame->chip(TestSwitchList::kOpenOnly), openOnly);

    struct ChipCase {
        const char* label;
        QPushButton* clicked;
        bool allChecked;
        bool carsChecked;
        bool openOnlyChecked;
        QList<int> told;
    };
    // The cases build on each other: the page starts with "all" chosen and the switch off, and
    // each click continues from the state before. `told` therefore holds the keys so far, and the
    // switch leaves it alone.
    const ChipCase chips[] = {
        {"the switch turns on beside the chosen chip", openOnly, true, false, true, {}},
        {"another choice leaves the switch on", cars, false, true, true, {1}},
        {"the switch turns off, the choice stays", openOnly, false, true, false, {1}},
    };
    for (const ChipCase& c : chips) {
        SCOPED_TRACE(c.label);
        c.clicked->click();
        EXPECT_EQ(all->isChecked(), c.allChecked);
        EXPECT_EQ(cars->isChecked(), c.carsChecked);
        EXPECT_EQ(openOnly->isChecked(), c.openOnlyChecked);
        EXPECT_EQ(page->told, c.told);
    }

    struct WidthCase {
        int width;
        Qt::ToolButtonStyle style;
    };
    // The edge itself, one below it, and well above: at 800 the label shows, at 799 it is gone,
    // and at 1000 it is back, so the change works both ways.
    const WidthCase widths[] = {
        {TestSwitchList::kLabelledFrom, Qt::ToolButtonTextBesideIcon},
        {TestSwitchList::kLabelledFrom - 1, Qt::ToolButtonIconOnly},
        {TestSwitchList::kLabelledFrom + 200, Qt::ToolButtonTextBesideIcon},
    };
    for (const WidthCase& c : widths) {
        SCOPED_TRACE(c.width);
        window.resize(c.width, 700);
        stack->resize(c.width, 700);
        // The style is meaningful only if the page really took the new width.
        ASSERT_EQ(page->width(), c.width);
        EXPECT_EQ(page->labelled->toolButtonStyle(), c.style);
        // The tooltip stays with the label shown as well, so the button can be named at any width.
        EXPECT_EQ(page->labelled->toolTip(), QStringLiteral("Rapor"));
    }

    // The list stays in the row the page put it in, the panel after it.
    auto* list = findIn<QWidget>(page, "switchList");
    ASSERT_TRUE(list->isVisible());
    page->frame->column()->activate();
    // The right side is the list's last pixel, its left edge plus its width less one, so the panel
    // must begin after the list has ended.
    EXPECT_GT(page->panel->x(),
              list->mapTo(page->frame->body()->content(), QPoint(0, 0)).x() + list->width() - 1);
}

TEST_F(ListScreenFrameTest, ADeletionByOperationWritesEachRecordOnceTheGracePeriodIsOver)
{
    const qint64 ada = vehicle(QStringLiteral("Ada"));
    const qint64 bora = vehicle(QStringLiteral("Bora"));
    const qint64 cem = vehicle(QStringLiteral("Cem"));
    // The page keeps a pointer to this local list. The last case lets its grace period run out
    // before the test ends, so nothing is appended once the list is gone.
    QList<qint64> removals;
    auto* page = new TestVehicleList(false, {}, &removals);
    push(page);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->frame->isLoading(); }, 3000));

    struct Case {
        const char* name;
        std::function<void()> remove;
        QString snack;
        bool undo;
        QList<qint64> written;
        QStringList stored;
    };
    // The cases run on one page and one database, each from where the last left off: first all
    // three stay, then Ada goes, then the other two together.
    const Case cases[] = {
        {"one, taken back",
         [&] { page->frame->deleteOne(ada); },
         QStringLiteral("Kayıt silindi"),
         true,
         {},
         {"Ada", "Bora", "Cem"}},
        {"one",
         [&] { page->frame->deleteOne(ada); },
         QStringLiteral("Kayıt silindi"),
         false,
         {ada},
         {"Bora", "Cem"}},
        {"selected",
         [&] {
             page->frame->selection()->setActive(true);
             page->frame->selection()->toggle(bora);
             page->frame->selection()->toggle(cem);
             page->frame->bulkDelete();
         },
         QStringLiteral("2 kayıt silindi"),
         false,
         {bora, cem},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        removals.clear();
        c.remove();
        EXPECT_EQ(snack(), c.snack);
        if (c.undo) {
            QTest::mouseClick(SnackBar::current(stack)->actionButton(), Qt::LeftButton);
        }
        // Nothing is written before the grace period is over, whether the deletion was taken back
        // or not.
        EXPECT_TRUE(removals.isEmpty());
        timers->advance(UndoService::kGraceMs);
        // The order in which the selected records are written is left open, so the ids are sorted
        // before they are compared.
        std::sort(removals.begin(), removals.end());
        EXPECT_EQ(removals, c.written);
        EXPECT_EQ(storedNames(), c.stored);
    }
}

// A deletion given by the stored record's id goes the way of one given in full: the cards leave
// at once, with their message, and the rows go from the file once the grace period is over.
TEST_F(ListScreenFrameTest, ADeletionByIdTakesTheRowsFromTheFileAfterTheGracePeriod)
{
    const qint64 ada = vehicle(QStringLiteral("Ada"));
    const qint64 bora = vehicle(QStringLiteral("Bora"));
    const qint64 cem = vehicle(QStringLiteral("Cem"));
    vehicle(QStringLiteral("Dem"));
    // Without the page's own Delete action the id deletion is the only one.
    TestVehicleList* page =
        open(false, [](ListScreenFrame::Spec& spec) { spec.deleteActionName.clear(); });
    // Given after the constructor had already set up a deletion, this one takes its place, as the
    // messages with "Araç" instead of "Kayıt" show.
    page->frame->deletesById<Vehicle>(
        QStringLiteral("testVehicleById_"), &VehicleOperations::deleteVehicle,
        QStringLiteral("Araç silinemedi"), QStringLiteral("Araç silindi"),
        QStringLiteral("%1 araç silindi"));

    page->frame->deleteOne(ada);
    EXPECT_EQ(snack(), QStringLiteral("Araç silindi"));
    // For the length of the grace period the list and the file differ on purpose: the card is gone
    // while the row is still stored.
    EXPECT_EQ(page->shown(), (QStringList{"Bora", "Cem", "Dem"}));
    EXPECT_EQ(storedNames(), (QStringList{"Ada", "Bora", "Cem", "Dem"}));
    timers->advance(UndoService::kGraceMs);
    EXPECT_EQ(storedNames(), (QStringList{"Bora", "Cem", "Dem"}));

    page->frame->selection()->setActive(true);
    page->frame->selection()->toggle(bora);
    page->frame->selection()->toggle(cem);
    page->frame->bulkDelete();
    // The count takes the place of %1 in the text for several records; a single deletion has its
    // own text without a number.
    EXPECT_EQ(snack(), QStringLiteral("2 araç silindi"));
    EXPECT_EQ(page->shown(), QStringList{QStringLiteral("Dem")});
    timers->advance(UndoService::kGraceMs);
    EXPECT_EQ(storedNames(), QStringList{QStringLiteral("Dem")});
}

// The cards' menu button pops up the record's own entries; the right button on a card does the
// same while the button shows, and nothing once it is hidden.
TEST_F(ListScreenFrameTest, TheCardsMenuButtonAndTheRightButtonPopUpTheRecordsEntries)
{
    vehicle(QStringLiteral("Ada"));
    vehicle(QStringLiteral("Bora"), VehicleType::makine);
    TestVehicleList* page =
        open(false, [](ListScreenFrame::Spec& spec) { spec.deleteActionName.clear(); });
    QStringList chosen;
    // The function is asked for the entries of the record whose menu opens, so two cards can have
    // different menus.
    RecordCardDelegate* delegate = page->frame->paintsCardsWithMenu<Vehicle>(
        QStringLiteral("testVehicleMenu"), [&chosen](const Vehicle& v) {
            QList<PopupAction> entries{{QStringLiteral("Düzenle"), QStringLiteral("edit"),
                                        [&chosen, v] { chosen.append(v.name); }}};
            if (v.type == VehicleType::makine) {
                entries.append({QStringLiteral("Bakım"), QStringLiteral("service"), [] {}});
            }
            return entries;
        });
    auto* view = findIn<QListView>(page, "testVehicleList");
    const auto menu = [page] {
        // Searched from the window down and not from the view, so the test does not depend on
        // which widget the menu hangs on.
        return page->window()->findChild<QMenu*>(QStringLiteral("testVehicleMenu"));
    };
    const auto entries = [&menu] {
        QStringList texts;
        for (QAction* action : menu()->actions()) {
            texts.append(action->text());
        }
        return texts;
    };
    // Sends the context menu event itself to the viewport, with the point in both viewport and
    // screen coordinates.
    const auto rightClick = [view](int row) {
        const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
        QCoreApplication::sendEvent(view->viewport(), &event);
    };
    struct Case {
        const char* name;
        int row;
        bool byRightButton;
        QStringList entries;
    };
    const Case cases[] = {
        {"menu button, Ada", 0, false, {"Düzenle"}},
        {"menu button, Bora", 1, false, {"Düzenle", "Bakım"}},
        {"right button, Bora", 1, true, {"Düzenle", "Bakım"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the menu of the case before, so the one found after the click was made by it. In
        // the first round there is none, and deleting null does nothing.
        delete menu();
        if (c.byRightButton) {
            rightClick(c.row);
        } else {
            // The button is painted by the delegate and is no widget, so the click goes to the
            // place the delegate gives for it within the card.
            QTest::mouseClick(
                view->viewport(), Qt::LeftButton, {},
                RecordCardDelegate::trailingRect(view->visualRect(view->model()->index(c.row, 0)))
                    .center());
        }
        ASSERT_NE(menu(), nullptr);
        EXPECT_EQ(entries(), c.entries);
    }
    // The menu left by the last case is Bora's, so the name that arrives must be hers. The entry
    // is found by the object name given as its second value.
    menu()->findChild<QAction*>(QStringLiteral("edit"))->trigger();
    EXPECT_EQ(chosen, QStringList{QStringLiteral("Bora")});
    EXPECT_TRUE(page->opened.isEmpty());

    delete menu();
    // Hiding the button also has to switch off the right button, though the event sent is the same
    // as before.
    delegate->setShowsMenu(false);
    rightClick(0);
    EXPECT_EQ(menu(), nullptr);
}

// Plays a drag with the pointer on the first card and checks three moments: before the release,
// right after it, and after the grace period.
TEST_F(ListScreenFrameTest, ACardSwipedAThirdOfItsWidthToTheLeftIsTakenOutWithGeriAl)
{
    struct Case {
        const char* name;
        // How far the pointer goes, in parts of the card's width across and pixels down.
        qreal across;
        int down;
        bool selecting;
        // How far the card follows the pointer before the release, in parts of its width.
        qreal follows;
        bool takenOut;
        // No swipe began: the release on the card is its tap.
        bool opens;
    };
    // The card taken out goes last: the others find the list as it was read.
    const Case cases[] = {
        {"short of a third", -0.25, 0, false, -0.25, false, false},
        {"to the right", 0.25, 0, false, 0, false, true},
        {"more down than across", -0.05, 50, false, 0, false, false},
        {"while selecting", -0.5, 0, true, 0, false, false},
        {"past a third", -0.5, 4, false, -0.5, true, false},
    };
    vehicle(QStringLiteral("Ada"));
    vehicle(QStringLiteral("Bora"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestVehicleList* page = open();
        // Switches swiping on and returns a function that tells how far a card is drawn aside at
        // the moment, in pixels; it is 0 for a card at rest.
        const std::function<int(const QModelIndex&)> offset = page->frame->deletesOnSwipe();
        page->frame->selection()->setActive(c.selecting);
        auto* view = findIn<QListView>(page, "testVehicleList");
        QWidget* viewport = view->viewport();
        const QModelIndex card = view->model()->index(0, 0);
        // Kept as text now, because the row may be gone from the list by the time the name is
        // compared.
        const QString name = card.data().toString();
        const QRect rect = view->visualRect(card);
        const QPoint from = rect.center();
        const QPoint to = from + QPoint(qRound(rect.width() * c.across), c.down);
        const auto send = [viewport](QEvent::Type type, const QPoint& at, Qt::MouseButton button) {
            QMouseEvent event(type, at, viewport->mapToGlobal(at), button, Qt::LeftButton, {});
            QCoreApplication::sendEvent(viewport, &event);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        // Moves in quarters of the way, as a real pointer does. Multiplying before dividing makes
        // the fourth step land exactly on `to`, so the offset below can be compared with the whole
        // distance.
        for (int step = 1; step <= 4; ++step) {
            send(QEvent::MouseMove, from + (to - from) * step / 4, Qt::NoButton);
        }
        EXPECT_EQ(offset(card), qRound(rect.width() * c.follows));
        // The other card must not move along.
        EXPECT_EQ(offset(view->model()->index(1, 0)), 0);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton);

        // The card springs back or is gone; a swipe is never a tap that opens the card.
        EXPECT_EQ(offset(card), 0);
        EXPECT_EQ(page->opened, c.opens ? QStringList{name} : QStringList());
        EXPECT_EQ(page->shown().contains(name), !c.takenOut);
        if (c.takenOut) {
            EXPECT_EQ(snack(), QStringLiteral("Kayıt silindi"));
            // Taken back in the one case that deletes, so both rows are still stored after the
            // grace period in every case.
            QTest::mouseClick(SnackBar::current(stack)->actionButton(), Qt::LeftButton);
            EXPECT_TRUE(page->shown().contains(name));
        }
        timers->advance(UndoService::kGraceMs);
        EXPECT_EQ(storedNames(), (QStringList{"Ada", "Bora"}));
        stack->pop();
    }
}
