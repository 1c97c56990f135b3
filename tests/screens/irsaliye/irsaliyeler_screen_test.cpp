/*
 * Drives the waybill list and its editor through their widgets, then checks what the screen shows
 * and what the database holds. A test stores its waybills, opens the list or editor through the
 * fixture, clicks children found by object name, and reads the outcome from the proxy, the snack
 * bar or the stored rows. The supplier and customer made in SetUp are shared with the direction
 * suite. Some writes finish after the click that starts them, so tests wait on a condition before
 * they look. Deletes hang on timers that the tests advance by hand.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

#include <ostream>

#include "screens/irsaliye/irsaliye_fixture.h"
#include "screens/shell/screen_shot.h"
#include "widgets/one_write_at_a_time.h"
#include "widgets/record_tile_delegate.h"
#include "widgets/selection_state.h"
#include "widgets/snack_bar.h"
#include "support/db_probe.h"

namespace {

// Stores one person per side before each test, so a waybill of either direction has someone with
// the fitting role.
class IrsaliyelerScreenTest : public IrsaliyeFixture {
protected:
    void SetUp() override
    {
        IrsaliyeFixture::SetUp();
        supplier = person(QStringLiteral("Çimento A.Ş."), QStringLiteral("tedarikci"));
        customer = person(QStringLiteral("Ayşe Yılmaz"), QStringLiteral("musteri"));
    }
    // Clicks the invoiced mark of the card in the shown row.
    static void clickMark(IrsaliyelerScreen* list, int row)
    {
        auto* view = list->findChild<QListView*>(QStringLiteral("irsaliyeList"));
        // A failed ASSERT here leaves only this helper; the calling test runs on and then fails at
        // its own wait.
        ASSERT_NE(view, nullptr);
        const QModelIndex index = view->model()->index(row, 0);
        // The badge's place is worked out from its label, so the tile must carry the label of the
        // row's present state. The same row number is used for the view's model and for shown(),
        // which therefore have to agree in order.
        const bool marked = list->proxy()->shown().at(row).faturalandi;
        const RecordTile tile{.badge = IrsaliyelerScreen::markLabel(marked)};
        const QPoint at =
            RecordTileDelegate::badgeRect(view->visualRect(index), tile).center().toPoint();
        // visualRect() is in viewport coordinates, so the click goes to the viewport and not to
        // the view.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    }

    // Row ids of the two persons; 0 until SetUp has stored them.
    qint64 supplier = 0;
    qint64 customer = 0;
};

TEST_F(IrsaliyelerScreenTest, ACardShowsThePersonAndJoinsItsParts)
{
    waybill(IrsaliyeYon::alis, supplier, dayMs(2026, 3, 5, 9), QStringLiteral("A-12"),
            QStringLiteral("5 palet çimento"));
    waybill(IrsaliyeYon::satis, customer, dayMs(2026, 2, 1), {}, {}, true);
    // A person no longer known is named "Bilinmeyen".
    DbProbe::addRows(QStringLiteral("employees"), {9999});
    // Employee 9999 is there while the waybill is written and gone before the list opens, so the
    // list meets an id it cannot name.
    waybill(IrsaliyeYon::satis, 9999, dayMs(2026, 1, 7));
    DbProbe::removeRows(QStringLiteral("employees"), {9999});
    IrsaliyelerScreen* list = openList();
    QStringList titles;
    QStringList lines;
    // Column 0 holds the card's title and column 1 its line of joined parts.
    for (int row = 0; row < list->proxy()->rowCount(); ++row) {
        titles.append(list->proxy()->index(row, 0).data().toString());
        lines.append(list->proxy()->index(row, 1).data().toString());
    }
    // Newest date first: 5 March, 1 February, 7 January.
    EXPECT_EQ(titles, (QStringList{"Çimento A.Ş.", "Ayşe Yılmaz", "Bilinmeyen"}));
    // The first card has a direction, number, date and contents. The other two have no number or
    // contents, and then their separators are left out as well.
    EXPECT_EQ(lines, (QStringList{"Alış · No: A-12 · 5 Mar 2026 · 5 palet çimento",
                                  "Satış · 1 Şub 2026", "Satış · 7 Oca 2026"}));
    shot(QStringLiteral("irsaliyeler_list"));
}

TEST_F(IrsaliyelerScreenTest, TheTwoDateOrdersAndTheDirectionChips)
{
    // The waybills go in as March, January, February, which is neither date order, so a list that
    // merely kept the order of insertion would fail both checks.
    waybill(IrsaliyeYon::alis, supplier, dayMs(2026, 3, 5), QStringLiteral("mart"));
    waybill(IrsaliyeYon::satis, customer, dayMs(2026, 1, 5), QStringLiteral("ocak"));
    waybill(IrsaliyeYon::alis, supplier, dayMs(2026, 2, 5), QStringLiteral("şubat"));
    IrsaliyelerScreen* list = openList();
    // No order has been chosen yet, so this is the one the list opens with.
    EXPECT_EQ(shownNumbers(list), (QStringList{"mart", "şubat", "ocak"}));
    list->chooseSort(IrsaliyelerScreen::oldestFirst);
    EXPECT_EQ(shownNumbers(list), (QStringList{"ocak", "şubat", "mart"}));

    findIn<QPushButton>(list, "irsaliyeChip_0")->click();
    // The filter leaves the chosen order alone: still oldest first, now without the January sale.
    EXPECT_EQ(shownNumbers(list), (QStringList{"şubat", "mart"}));
    // The chip already chosen keeps its filter.
    findIn<QPushButton>(list, "irsaliyeChip_0")->click();
    EXPECT_TRUE(findIn<QPushButton>(list, "irsaliyeChip_0")->isChecked());
    EXPECT_EQ(shownNumbers(list), (QStringList{"şubat", "mart"}));
    findIn<QPushButton>(list, "irsaliyeChip_1")->click();
    EXPECT_EQ(shownNumbers(list), QStringList{QStringLiteral("ocak")});
    findIn<QPushButton>(list, "irsaliyeChip_all")->click();
    EXPECT_EQ(shownNumbers(list).size(), 3);
}

TEST_F(IrsaliyelerScreenTest, SalesWithOnlyIncomingOnesShowTheEmptyViewAndNoSelection)
{
    waybill(IrsaliyeYon::alis, supplier, dayMs(2026, 3, 5));
    IrsaliyelerScreen* list = openList();
    // Selection can be entered while a row is shown. Once the sales chip hides the only waybill
    // the button closes, although the waybill is still stored.
    EXPECT_TRUE(findIn<QToolButton>(list, "enterSelectionButton")->isEnabled());
    findIn<QPushButton>(list, "irsaliyeChip_1")->click();
    EXPECT_TRUE(findIn<QWidget>(list, "irsaliyelerEmpty")->isVisible());
    EXPECT_TRUE(findIn<QPushButton>(list, "firstIrsaliyeButton")->isVisible());
    EXPECT_FALSE(findIn<QToolButton>(list, "enterSelectionButton")->isEnabled());
    shot(QStringLiteral("irsaliyeler_empty"));
    // The empty view's button leads to the editor for a new waybill, as the title checked below
    // tells.
    findIn<QPushButton>(list, "firstIrsaliyeButton")->click();
    auto* editor = qobject_cast<IrsaliyeEditor*>(stack->top());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(findIn<QLabel>(editor, "screenTitle")->text(), QStringLiteral("Yeni İrsaliye"));
}

// A tap on the mark is stored at once and opens no editor; a second one takes it back.
TEST_F(IrsaliyelerScreenTest, ATapOnTheMarkIsStoredWithoutTheEditor)
{
    // Kept for its creation time, which writing the mark must not change.
    const Irsaliye stored = waybill(IrsaliyeYon::alis, supplier, dayMs(2026, 3, 5));
    IrsaliyelerScreen* list = openList();
    clickMark(list, 0);
    // The mark turns in the list only after the write, so the test waits for the shown row and
    // then compares the stored one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->proxy()->shown().first().faturalandi; }));
    EXPECT_EQ(stack->top(), list);
    EXPECT_TRUE(db().trade().getIrsaliyeler().first().faturalandi);
    EXPECT_EQ(db().trade().getIrsaliyeler().first().createdAt, stored.createdAt);

    // The page takes the next press once the first write has read its list again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !OneWriteAtATime::waits(list); }));
    // clickMark() reads the row's state afresh, so this press aims at the badge under its new
    // label.
    clickMark(list, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->proxy()->shown().first().faturalandi; }));
    EXPECT_FALSE(db().trade().getIrsaliyeler().first().faturalandi);
    EXPECT_EQ(stack->top(), list);
}

TEST_F(IrsaliyelerScreenTest, SelectAllUnderIncomingTakesTheIncomingOnly)
{
    // The stored waybill comes back with its id filled in, which is why the optional can be read
    // directly.
    const qint64 a = *waybill(IrsaliyeYon::alis, supplier, dayMs(2026, 3, 5)).id;
    waybill(IrsaliyeYon::satis, customer, dayMs(2026, 3, 6));
    const qint64 c = *waybill(IrsaliyeYon::alis, supplier, dayMs(2026, 3, 7)).id;
    IrsaliyelerScreen* list = openList();
    // The filter has to be on before everything is selected: the sale of 6 March is then hidden
    // and stays out, leaving two of three. The result is compared as a set, so the order of the
    // rows does not matter.
    findIn<QPushButton>(list, "irsaliyeChip_0")->click();
    findIn<QToolButton>(list, "enterSelectionButton")->click();
    findIn<QPushButton>(list, "selectAllButton")->click();
    EXPECT_EQ(list->selection()->selected(), (QSet<qint64>{a, c}));
    EXPECT_EQ(findIn<QLabel>(list, "selectionCountLabel")->text(), QStringLiteral("2 seçili"));
}

// Selected, then hidden by the filter: still deleted, and counted.
TEST_F(IrsaliyelerScreenTest, AHiddenSelectedWaybillIsDeletedAndCounted)
{
    const qint64 a = *waybill(IrsaliyeYon::alis, supplier, dayMs(2026, 3, 5), "A").id;
    const qint64 b = *waybill(IrsaliyeYon::satis, customer, dayMs(2026, 3, 6), "B").id;
    waybill(IrsaliyeYon::satis, customer, dayMs(2026, 3, 7), "C");
    IrsaliyelerScreen* list = openList();
    findIn<QToolButton>(list, "enterSelectionButton")->click();
    // Selection goes by waybill id and not by row, so it can outlive a change of the shown rows.
    list->selection()->toggle(a);
    list->selection()->toggle(b);
    findIn<QPushButton>(list, "irsaliyeChip_1")->click();
    // A is incoming and now hidden, B is shown and selected, C is shown and not selected. The
    // delete must take A and B, so the message counts 2.
    EXPECT_EQ(shownNumbers(list), (QStringList{"C", "B"}));
    findIn<QPushButton>(list, "deleteSelectedButton")->click();
    EXPECT_EQ(snack(), QStringLiteral("2 irsaliye silindi"));
    EXPECT_FALSE(list->selection()->isActive());
    // Both rows have left the list at once; the database is looked at only after the grace period
    // has been run out below.
    EXPECT_EQ(shownNumbers(list), QStringList{QStringLiteral("C")});
    // The message stays until the user closes it.
    timers->advance(UndoService::kGraceMs);
    EXPECT_EQ(storedNumbers(), QStringList{QStringLiteral("C")});
    EXPECT_NE(SnackBar::current(stack), nullptr);
}

// The desktop's long press is the card's "Sil": at once, and "Geri Al" in time keeps the row.
TEST_F(IrsaliyelerScreenTest, DeleteThenGeriAlKeepsTheRowAndLaterItGoes)
{
    waybill(IrsaliyeYon::alis, supplier, dayMs(2026, 3, 5), "A");
    waybill(IrsaliyeYon::alis, supplier, dayMs(2026, 3, 6), "B");
    IrsaliyelerScreen* list = openList();
    auto* view = findIn<QListView>(list, "irsaliyeList");
    // The row's delete action works on the current index. Row 0 is B, the newer of the two.
    view->setCurrentIndex(view->model()->index(0, 0));
    findIn<QAction>(list, "irsaliyeRowDeleteAction")->trigger();
    EXPECT_EQ(snack(), QStringLiteral("İrsaliye silindi"));
    EXPECT_EQ(shownNumbers(list), QStringList{QStringLiteral("A")});
    // One millisecond before the grace period ends, the last moment at which the undo must still
    // work.
    timers->advance(UndoService::kGraceMs - 1);
    QTest::mouseClick(SnackBar::current(stack)->actionButton(), Qt::LeftButton);
    EXPECT_EQ(shownNumbers(list), (QStringList{"B", "A"}));
    // Runs well past the old deadline: a delete that was taken back must not fire later.
    timers->advance(10'000);
    EXPECT_EQ(storedNumbers(), (QStringList{"A", "B"}));

    // Row 0 is B again after the undo. This time the grace period runs out untouched, and only A
    // stays stored.
    view->setCurrentIndex(view->model()->index(0, 0));
    findIn<QAction>(list, "irsaliyeRowDeleteAction")->trigger();
    timers->advance(UndoService::kGraceMs);
    EXPECT_EQ(storedNumbers(), QStringList{QStringLiteral("A")});
}

// One switch of direction: the editor opens with a waybill of direction "from", the chip of "to"
// is clicked, and the label and offered names are what must show afterwards.
struct DirectionCase {
    // Also becomes the end of the test's name, so it has to be unique in the suite and made of
    // letters, digits or underscores.
    const char* name;
    // GoogleTest finds this function by the argument's type and prints the name in its messages
    // instead of the bytes of the struct.
    friend void PrintTo(const DirectionCase& c, std::ostream* os) { *os << c.name; }
    IrsaliyeYon from;
    IrsaliyeYon to;
    QString label;
    QStringList offered;
};

// Inherits the stored supplier and customer and adds the parameter.
class IrsaliyeDirectionTest : public IrsaliyelerScreenTest,
                              public ::testing::WithParamInterface<DirectionCase> {};

// Either chip, also the one already chosen, clears the person and offers that side's persons.
TEST_P(IrsaliyeDirectionTest, AChipClearsThePersonAndOffersItsSide)
{
    const DirectionCase& c = GetParam();
    // A second supplier makes the order of the offered names visible. The worker added next has a
    // role that fits neither side and must not be offered.
    person(QStringLiteral("Beton Ltd."), QStringLiteral("tedarikci"));
    person(QStringLiteral("Usta Ali"), QStringLiteral("calisan"));
    // The waybill opens with a person that fits its direction, so there is someone to clear and
    // saving is possible before the click.
    IrsaliyeEditor* editor = openEditor(
        Irsaliye(c.from, c.from == IrsaliyeYon::alis ? supplier : customer, dayMs(2026, 3, 5)));
    auto* save = findIn<QPushButton>(editor, "barSaveButton");
    ASSERT_TRUE(editor->personId().has_value());
    EXPECT_TRUE(save->isEnabled());

    findIn<QPushButton>(editor, c.to == IrsaliyeYon::alis ? "irsaliyeYon_0" : "irsaliyeYon_1")
        ->click();
    EXPECT_EQ(editor->direction(), c.to);
    EXPECT_FALSE(editor->personId().has_value());
    // Saving needs a person, so clearing the person closes the button too.
    EXPECT_FALSE(save->isEnabled());
    auto* choice = findIn<QComboBox>(editor, "irsaliyePersonChoice");
    // An index of -1 means no choice: the box must not settle on its first name by itself.
    EXPECT_EQ(choice->currentIndex(), -1);
    QStringList offered;
    for (int i = 0; i < choice->count(); ++i) {
        offered.append(choice->itemText(i));
    }
    EXPECT_EQ(offered, c.offered);
    EXPECT_EQ(findIn<QLabel>(editor, "irsaliyePersonLabel")->text(), c.label);
}

// Two cases change the side and two click the chip already chosen. Ayşe Yılmaz is the only
// customer, while incoming waybills have two suppliers to offer.
INSTANTIATE_TEST_SUITE_P(Switches, IrsaliyeDirectionTest,
                         ::testing::Values(
                             // The Turkish alphabet: "Ç" after "B" and "C".
                             DirectionCase{"toSales",
                                           IrsaliyeYon::alis,
                                           IrsaliyeYon::satis,
                                           QStringLiteral("Müşteri *"),
                                           {"Ayşe Yılmaz"}},
                             DirectionCase{"incomingAgain",
                                           IrsaliyeYon::alis,
                                           IrsaliyeYon::alis,
                                           QStringLiteral("Tedarikçi *"),
                                           {"Beton Ltd.", "Çimento A.Ş."}},
                             DirectionCase{"salesAgain",
                                           IrsaliyeYon::satis,
                                           IrsaliyeYon::satis,
                                           QStringLiteral("Müşteri *"),
                                           {"Ayşe Yılmaz"}},
                             DirectionCase{"toIncoming",
                                           IrsaliyeYon::satis,
                                           IrsaliyeYon::alis,
                                           QStringLiteral("Tedarikçi *"),
                                           {"Beton Ltd.", "Çimento A.Ş."}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(IrsaliyelerScreenTest, APersonWhoseRoleNoLongerFitsStaysTheWaybills)
{
    // A customer on an incoming waybill: still its person, by name, until another is chosen.
    const Irsaliye stored = waybill(IrsaliyeYon::alis, customer, dayMs(2026, 3, 5));
    IrsaliyeEditor* editor = openEditor(stored);
    EXPECT_EQ(editor->personId(), customer);
    auto* choice = findIn<QComboBox>(editor, "irsaliyePersonChoice");
    EXPECT_EQ(choice->currentText(), QStringLiteral("Ayşe Yılmaz"));
    EXPECT_TRUE(findIn<QPushButton>(editor, "barSaveButton")->isEnabled());
    // findText() gives -1 for a missing name, and the check below stops the test before that could
    // pass as a choice.
    const int other = choice->findText(QStringLiteral("Çimento A.Ş."));
    ASSERT_GE(other, 0);
    // setCurrentIndex() does not send activated(), which Qt keeps for a choice by the user, so the
    // test sends it itself.
    choice->setCurrentIndex(other);
    emit choice->activated(other);
    EXPECT_EQ(editor->personId(), supplier);
    EXPECT_TRUE(findIn<QPushButton>(editor, "barSaveButton")->isEnabled());
}

// An edit rewrites every column but keeps the invoiced mark and the creation time.
TEST_F(IrsaliyelerScreenTest, AnEditKeepsTheMarkAndTheCreationTime)
{
    // Stored directly instead of through the editor, so that the mark and the creation time have
    // known values.
    Irsaliye original(IrsaliyeYon::alis, supplier, dayMs(2026, 3, 5, 10));
    original.faturalandi = true;
    // Far from the present time, so a creation time set anew on saving would show up as a
    // difference.
    original.createdAt = 1'234'567;
    original.irsaliyeNo = QStringLiteral("A-1");
    original = db().trade().insertIrsaliye(original);
    IrsaliyelerScreen* list = openList();
    auto* view = findIn<QListView>(list, "irsaliyeList");
    // A click on the card's title side opens the editor.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(0, 0)).center() - QPoint(100, 0));
    auto* editor = qobject_cast<IrsaliyeEditor*>(stack->top());
    ASSERT_NE(editor, nullptr);
    // The editor loads its projects after it has opened; the fields are touched only once that is
    // done.
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->projectsLoaded(); }));
    EXPECT_EQ(findIn<QLabel>(editor, "screenTitle")->text(), QStringLiteral("İrsaliyeyi Düzenle"));
    EXPECT_EQ(findIn<QPushButton>(editor, "irsaliyeDateRow")->text(),
              QStringLiteral("Tarih: 5 Mar 2026"));
    auto* number = findIn<QLineEdit>(editor, "irsaliyeNoField");
    // The blanks around the number must be gone when it is stored: "A-2".
    number->setText(QStringLiteral("  A-2 "));
    // Stands in for the date dialog: it checks the waybill's day and the limits it is handed, then
    // answers with 9 March.
    editor->setDatePicker([](const QDate& initial, const QDate& first, const QDate& last) {
        EXPECT_EQ(initial, QDate(2026, 3, 5));
        EXPECT_EQ(first, QDate(2015, 1, 1));
        EXPECT_EQ(last, QDate(2100, 1, 1));
        return std::optional<QDate>(QDate(2026, 3, 9));
    });
    editor->pickDate();
    findIn<QPushButton>(editor, "barSaveButton")->click();
    // Two waits, because the editor closes first and the list shows the new number only after
    // reading again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack->top() == list; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownNumbers(list) == QStringList{"A-2"}; }));
    const Irsaliye after = db().trade().getIrsaliyeler().first();
    EXPECT_EQ(after.irsaliyeNo, QStringLiteral("A-2"));
    EXPECT_TRUE(after.faturalandi);
    EXPECT_EQ(after.createdAt, 1'234'567);
    EXPECT_EQ(after.date, dayMs(2026, 3, 9));
}

TEST_F(IrsaliyelerScreenTest, ANewWaybillIsStoredUnmarkedAndShown)
{
    IrsaliyelerScreen* list = openList();
    findIn<QPushButton>(list, "irsaliye-add-fab")->click();
    auto* editor = qobject_cast<IrsaliyeEditor*>(stack->top());
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return editor->projectsLoaded(); }));
    // Choosing the sales side fills the box with customers, so index 0 below is Ayşe Yılmaz, the
    // only one stored.
    findIn<QPushButton>(editor, "irsaliyeYon_1")->click();
    auto* choice = findIn<QComboBox>(editor, "irsaliyePersonChoice");
    choice->setCurrentIndex(0);
    emit choice->activated(0);
    findIn<QPlainTextEdit>(editor, "irsaliyeIcerikField")
        ->setPlainText(QStringLiteral(" 200 metre kablo "));
    shot(QStringLiteral("irsaliye_editor"));
    findIn<QPushButton>(editor, "barSaveButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack->top() == list; }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->proxy()->rowCount() == 1; }));
    const QList<Irsaliye> stored = db().trade().getIrsaliyeler();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().yon, IrsaliyeYon::satis);
    EXPECT_EQ(stored.first().employeeId, customer);
    EXPECT_EQ(stored.first().icerik, QStringLiteral("200 metre kablo"));
    // Neither value was entered: a new waybill starts without the mark and gets its creation time
    // on the way to the database.
    EXPECT_FALSE(stored.first().faturalandi);
    EXPECT_GT(stored.first().createdAt, 0);
}

// A failed read shows why instead of spinning; a failed mark or save says why and keeps
// what was on the screen.
TEST_F(IrsaliyelerScreenTest, FailuresSayWhyAndLoseNothing)
{
    waybill(IrsaliyeYon::alis, supplier, dayMs(2026, 3, 5), "A");
    IrsaliyelerScreen* list = openList();
    // The list and the editor are both filled before the table goes, so what fails afterwards is
    // the save and the mark, not the first read.
    IrsaliyeEditor* editor = openEditor(list->proxy()->shown().first());
    db().database().executeScript(QStringLiteral("DROP TABLE irsaliyeler"));
    findIn<QLineEdit>(editor, "irsaliyeNoField")->setText(QStringLiteral("B"));
    findIn<QPushButton>(editor, "barSaveButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !editor->isSaving(); }));
    EXPECT_EQ(stack->top(), editor);
    EXPECT_FALSE(snack().isEmpty());
    EXPECT_EQ(findIn<QLineEdit>(editor, "irsaliyeNoField")->text(), QStringLiteral("B"));
    // A QPointer turns null once its bar is deleted, so the comparison further down never rests on
    // a dead object.
    const QPointer<SnackBar> saveMessage = SnackBar::current(stack);
    saveMessage->dismiss();
    stack->pop();
    ASSERT_TRUE(QTest::qWaitFor([&] { return stack->top() == list; }));

    clickMark(list, 0);
    // A bar other than the one from the save must appear, otherwise the old message could pass for
    // the mark's.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return SnackBar::current(stack) && SnackBar::current(stack) != saveMessage.data();
    }));
    EXPECT_FALSE(list->proxy()->shown().first().faturalandi);

    // A list opened now has nothing read earlier to fall back on, so it must show its error view.
    IrsaliyelerScreen* again = openList();
    auto* error = findIn<QWidget>(again, "irsaliyelerError");
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    shot(QStringLiteral("irsaliyeler_error"));
}

}  // namespace
