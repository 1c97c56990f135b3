/*
 * Checks the contract list through its view, model and buttons: badge colours, sort order, the
 * subtitle line, bulk and single deletes with undo, and the empty and failed states. Contracts go
 * into the database first and the list is opened over them. A delete takes the cards away at once
 * but reaches the database after the undo service's grace time, so tests compare the shown titles
 * with the stored ones and move the fake timers across that limit.
 */
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <ostream>

#include "screens/shell/screen_shot.h"
#include "screens/sozlesme/sozlesme_fixture.h"
#include "widgets/expiry_color.h"
#include "widgets/record_card_delegate.h"
#include "widgets/selection_state.h"
#include "widgets/snack_bar.h"
#include "support/db_probe.h"

namespace {

// Adds a way to use a card's menu to the shared contract helpers.
class SozlesmelerScreenTest : public SozlesmeFixture {
protected:
    // Clicks the menu mark of the shown row and chooses `action` in the menu it opens.
    void chooseInMenu(SozlesmelerScreen* list, int row, const char* action)
    {
        auto* view = findIn<QListView>(list, "sozlesmeList");
        // Rows put back lie where the view places them once it has laid them out.
        view->doItemsLayout();
        // The row's rectangle is in viewport coordinates, which is why the click below goes to the
        // viewport and not to the view.
        const QRect mark =
            RecordCardDelegate::trailingRect(view->visualRect(view->model()->index(row, 0)));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, mark.center());
        // The menu just opened: an earlier one closed is deleted only later.
        const QList<QMenu*> menus = list->findChildren<QMenu*>(QStringLiteral("sozlesmeMenu"));
        // A failed ASSERT leaves this helper but not the test that called it, which runs on.
        ASSERT_FALSE(menus.isEmpty());
        // Children are listed in the order they were added, so the last one is the newest menu.
        QMenu* menu = menus.last();
        auto* entry = menu->findChild<QAction*>(QString::fromLatin1(action));
        ASSERT_NE(entry, nullptr) << action;
        // Closed before the action is triggered, so that no popup is open when the action removes
        // the card or pushes a page. The entry can still be used, as a closed menu is deleted
        // later.
        menu->close();
        entry->trigger();
    }
};

// Days from the fixed now for both dates, and the badge colour they must give.
struct ColourCase {
    const char* name;
    friend void PrintTo(const ColourCase& c, std::ostream* os) { *os << c.name; }
    std::optional<int> endDays;
    std::optional<int> renewalDays;
    QColor expected;
};

class SozlesmeColourTest : public SozlesmelerScreenTest,
                           public ::testing::WithParamInterface<ColourCase> {};

// Checks the colour twice: as computed for the contract and as painted on the card.
TEST_P(SozlesmeColourTest, TheKeyDateColoursTheBadge)
{
    const ColourCase& c = GetParam();
    contract(QStringLiteral("Kira"), c.endDays, c.renewalDays);
    SozlesmelerScreen* list = openList();
    ASSERT_EQ(list->proxy()->rowCount(), 1);
    EXPECT_EQ(SozlesmelerScreen::badgeColor(list->proxy()->shown().first()), c.expected);
    // The card's badge: the colour at 15 % over the circle, clear of the icon.
    const QImage badge =
        list->proxy()->index(0, 0).data(Qt::DecorationRole).value<QPixmap>().toImage();
    const QColor ground = badge.pixelColor(20, 4);
    // An alpha of 0.15 is about 38 of 255, so a premultiplied channel has some 38 steps, each near
    // 6.7 wide when scaled back. The margin of 8 below covers one such step.
    EXPECT_NEAR(ground.alphaF(), 0.15, 0.02);
    EXPECT_NEAR(ground.red(), c.expected.red(), 8);
    EXPECT_NEAR(ground.green(), c.expected.green(), 8);
    EXPECT_NEAR(ground.blue(), c.expected.blue(), 8);
}

// 29 days is due soon and 31 is later, so the limit lies between them. With a renewal set the end
// no longer counts: an end ten days ago with a renewal in 60 days is not expired, and an end in
// 300 days with a renewal in 5 is due soon.
INSTANTIATE_TEST_SUITE_P(
    KeyDates, SozlesmeColourTest,
    ::testing::Values(ColourCase{"in29Days", 29, std::nullopt, ExpiryColors::kDueSoon},
                      ColourCase{"in31Days", 31, std::nullopt, ExpiryColors::kLater},
                      ColourCase{"yesterday", -1, std::nullopt, ExpiryColors::kExpired},
                      // The renewal decides, earlier or later than the end.
                      ColourCase{"renewalLaterThanAPastEnd", -10, 60, ExpiryColors::kLater},
                      ColourCase{"renewalBeforeAFarEnd", 300, 5, ExpiryColors::kDueSoon},
                      ColourCase{"noDate", std::nullopt, std::nullopt,
                                 SozlesmelerScreen::kUndatedViolet}),
    [](const auto& info) { return std::string(info.param.name); });

// A sort option and the titles in the order it must give.
struct SortCase {
    const char* name;
    friend void PrintTo(const SortCase& c, std::ostream* os) { *os << c.name; }
    // Handed to `chooseSort` as it is.
    int index;
    QStringList expected;
};

class SozlesmeSortTest : public SozlesmelerScreenTest,
                         public ::testing::WithParamInterface<SortCase> {};

TEST_P(SozlesmeSortTest, OrdersByTheChosenOption)
{
    // Inserted in an order that matches neither expected result, so a sort that did nothing would
    // fail both cases.
    contract(QStringLiteral("tarihsiz"));
    contract(QStringLiteral("Yenileme sonra"), 3, 40);
    contract(QStringLiteral("Çatı kira"), 200);
    contract(QStringLiteral("Bitiş yakın"), 5);
    contract(QStringLiteral("Yenileme geçti"), 100, -2);
    SozlesmelerScreen* list = openList();
    list->chooseSort(GetParam().index);
    EXPECT_EQ(shownTitles(list), GetParam().expected);
}

// By key date the days are -2, 5, 40, 200 and none. "Yenileme sonra" ends on day 3, yet its
// renewal on day 40 puts it behind "Bitiş yakın" on day 5.
INSTANTIATE_TEST_SUITE_P(
    Sorts, SozlesmeSortTest,
    ::testing::Values(
        // A past renewal first; the renewal, not the end, places a contract; undated last.
        SortCase{"byKeyDate",
                 0,
                 {"Yenileme geçti", "Bitiş yakın", "Yenileme sonra", "Çatı kira", "tarihsiz"}},
        // The Turkish alphabet, small letters among the capitals: "Ç" after "B".
        SortCase{"byTitle",
                 1,
                 {"Bitiş yakın", "Çatı kira", "tarihsiz", "Yenileme geçti", "Yenileme sonra"}}),
    [](const auto& info) { return std::string(info.param.name); });

// One contract with all parts filled and one with almost none show which parts are joined and
// which are left out.
TEST_F(SozlesmelerScreenTest, TheSubtitleJoinsKindPersonAmountAndKeyDate)
{
    const qint64 customer = person(QStringLiteral("ABC İnşaat"), QStringLiteral("musteri"));
    Sozlesme full(QStringLiteral("Ofis Kira"), SozlesmeTuru::kira);
    full.employeeId = customer;
    full.amount = 15000.5;
    full.endDate = QDateTime(QDate(2026, 7, 13), QTime(0, 0)).toMSecsSinceEpoch();
    full.startDate = now();
    db().site().insertSozlesme(full);
    Sozlesme bare(QStringLiteral("Boş"), SozlesmeTuru::diger);
    bare.employeeId = 9999;
    bare.startDate = now() - kDayMs;
    // The person's row exists just while the contract is inserted and is then removed, which
    // leaves the contract pointing at a person who cannot be found.
    DbProbe::addRows(QStringLiteral("employees"), {9999});
    db().site().insertSozlesme(bare);
    DbProbe::removeRows(QStringLiteral("employees"), {9999});
    SozlesmelerScreen* list = openList();
    QStringList lines;
    // Column 1 carries the subtitle. The dated contract comes first, the undated one last.
    for (int row = 0; row < list->proxy()->rowCount(); ++row) {
        lines.append(list->proxy()->index(row, 1).data().toString());
    }
    // For the second contract the missing person, the unset amount and the missing date leave
    // neither text nor separators behind, just the kind.
    EXPECT_EQ(lines,
              (QStringList{"Kira Sözleşmesi · ABC İnşaat · ₺15.000,50 · 13 Tem 2026", "Diğer"}));
    shot(QStringLiteral("sozlesmeler_list"));
}

// Persons that could not be read leave no card without its person: the card says so, and once
// they are read its person's name is back.
TEST_F(SozlesmelerScreenTest, ACardSaysItsPersonIsUnreadWhileThePersonsAre)
{
    Sozlesme sozlesme(QStringLiteral("Ofis Kira"), SozlesmeTuru::kira);
    sozlesme.employeeId = person(QStringLiteral("ABC İnşaat"), QStringLiteral("musteri"));
    sozlesme.startDate = now();
    db().site().insertSozlesme(sozlesme);
    // Lets whatever the inserts left queued run while the table still has its name.
    QCoreApplication::processEvents();
    // Renamed and not dropped, so that the same rows can be brought back below.
    db().database().executeScript(QStringLiteral("ALTER TABLE employees RENAME TO away"));
    // A state that never read the persons: one that had keeps them through a failed read.
    state = std::make_unique<AppState>();
    SozlesmelerScreen* list = openList();
    // Makes sure the read of the persons really failed; otherwise the text below would be tested
    // for nothing.
    ASSERT_TRUE(state->personsUnreadReason().has_value());
    ASSERT_EQ(list->proxy()->rowCount(), 1);
    // The message stands in the person's place. It differs from a person who is missing from a
    // table that could be read, for whom the card shows nothing.
    EXPECT_EQ(list->proxy()->index(0, 1).data().toString(),
              QStringLiteral("Kira Sözleşmesi · Kişi okunamadı"));
    db().database().executeScript(QStringLiteral("ALTER TABLE away RENAME TO employees"));
    // Loading the state again is enough: the list that is already open picks the name up without
    // being reopened.
    QCoro::waitFor(state->load());
    EXPECT_EQ(list->proxy()->index(0, 1).data().toString(),
              QStringLiteral("Kira Sözleşmesi · ABC İnşaat"));
}

// With no contract there is nothing to select, and the empty page's own button leads to a new one.
TEST_F(SozlesmelerScreenTest, AnEmptyListOffersNoSelectionAndItsFirstButtonOpensTheEditor)
{
    SozlesmelerScreen* list = openList();
    EXPECT_TRUE(findIn<QWidget>(list, "sozlesmelerEmpty")->isVisible());
    EXPECT_FALSE(findIn<QToolButton>(list, "enterSelectionButton")->isEnabled());
    shot(QStringLiteral("sozlesmeler_empty"));
    findIn<QPushButton>(list, "firstSozlesmeButton")->click();
    auto* editor = qobject_cast<SozlesmeEditor*>(stack->top());
    ASSERT_NE(editor, nullptr);
    // The heading shows that the editor was opened for a new contract and not for a stored one.
    EXPECT_EQ(findIn<QLabel>(editor, "screenTitle")->text(), QStringLiteral("Yeni Sözleşme"));
}

// Runs a bulk delete twice, first taken back at the last moment and then left to go through.
TEST_F(SozlesmelerScreenTest, ThreeDeletedInBulkAndTakenBackDeleteNothing)
{
    // The ids of the three to be deleted are kept; the fourth contract has to survive, so its id
    // is not needed.
    const qint64 a = *contract(QStringLiteral("A"), 5).id;
    const qint64 b = *contract(QStringLiteral("B"), 6).id;
    const qint64 c = *contract(QStringLiteral("C"), 7).id;
    contract(QStringLiteral("D"), 8);
    SozlesmelerScreen* list = openList();
    findIn<QToolButton>(list, "enterSelectionButton")->click();
    for (const qint64 id : {a, b, c}) {
        list->selection()->toggle(id);
    }
    findIn<QPushButton>(list, "deleteSelectedButton")->click();
    EXPECT_EQ(snack(), QStringLiteral("3 sözleşme silindi"));
    // Deleting also ends the selection, which is why it is entered again further down.
    EXPECT_FALSE(list->selection()->isActive());
    EXPECT_EQ(shownTitles(list), QStringList{QStringLiteral("D")});
    // One millisecond before the grace ends, the latest moment at which undo must still work.
    timers->advance(UndoService::kGraceMs - 1);
    QTest::mouseClick(SnackBar::current(stack)->actionButton(), Qt::LeftButton);
    EXPECT_EQ(shownTitles(list), (QStringList{"A", "B", "C", "D"}));
    // Goes well past the grace: a delete that was taken back must not run after all.
    timers->advance(10'000);
    EXPECT_EQ(storedTitles(), (QStringList{"A", "B", "C", "D"}));

    // "Tümünü seç" takes every shown contract; after the grace they are gone.
    findIn<QToolButton>(list, "enterSelectionButton")->click();
    findIn<QPushButton>(list, "selectAllButton")->click();
    EXPECT_EQ(list->selection()->count(), 4);
    findIn<QPushButton>(list, "deleteSelectedButton")->click();
    // Reaching the grace exactly is enough for the delete to be carried out.
    timers->advance(UndoService::kGraceMs);
    EXPECT_TRUE(storedTitles().isEmpty());
}

TEST_F(SozlesmelerScreenTest, TheMenuEditsAndDeletesWithGeriAl)
{
    contract(QStringLiteral("A"), 5);
    contract(QStringLiteral("B"), 6);
    SozlesmelerScreen* list = openList();
    // Row 0 is "A", whose end in 5 days comes before that of "B" in 6.
    chooseInMenu(list, 0, "sozlesmeDeleteAction");
    EXPECT_EQ(snack(), QStringLiteral("Sözleşme silindi"));
    EXPECT_EQ(shownTitles(list), QStringList{QStringLiteral("B")});
    QTest::mouseClick(SnackBar::current(stack)->actionButton(), Qt::LeftButton);
    EXPECT_EQ(shownTitles(list), (QStringList{"A", "B"}));
    timers->advance(10'000);
    EXPECT_EQ(storedTitles(), (QStringList{"A", "B"}));

    // "B" is back in row 1 after the undo; this time the grace runs out and it leaves the
    // database.
    chooseInMenu(list, 1, "sozlesmeDeleteAction");
    timers->advance(UndoService::kGraceMs);
    EXPECT_EQ(storedTitles(), QStringList{QStringLiteral("A")});

    // "A" is the one card left, and editing opens it with its stored title.
    chooseInMenu(list, 0, "sozlesmeEditAction");
    auto* editor = qobject_cast<SozlesmeEditor*>(stack->top());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(findIn<QLabel>(editor, "screenTitle")->text(), QStringLiteral("Sözleşmeyi Düzenle"));
    EXPECT_EQ(findIn<QLineEdit>(editor, "sozlesmeTitleField")->text(), QStringLiteral("A"));
}

TEST_F(SozlesmelerScreenTest, AFailedReadShowsWhyInsteadOfSpinning)
{
    // Dropped before the list opens, so its first read already fails.
    db().database().executeScript(QStringLiteral("DROP TABLE sozlesmeler"));
    // The opener also expects loading to end, which covers the spinner; what follows checks that
    // the error is shown.
    SozlesmelerScreen* list = openList();
    auto* error = findIn<QWidget>(list, "sozlesmelerError");
    ASSERT_NE(error, nullptr);
    EXPECT_TRUE(error->isVisible());
    shot(QStringLiteral("sozlesmeler_error"));
}

}  // namespace
