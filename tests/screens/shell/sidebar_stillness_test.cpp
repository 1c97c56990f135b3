/*
 * Measures where the sidebar's rows stand before and after a visit, an opened page, a dialog or a
 * change made in the middle of a click, and expects the same places and the same scroll value.
 * openShell() must come first, because the sidebar and its list are looked up from the running
 * shell. Favourites and recents may change and are left out of the measuring; the rows below them
 * may not move. A visit ends with the pointer leaving the sidebar, while the press tests keep the
 * button down during the change.
 */
#include <QListView>
#include <QMap>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

#include "modules/module_settings_service.h"
#include "screens/ceksenet/cek_senet_screen.h"
#include "support/modal_driver.h"
#include "support/shell_test_environment.h"

// The sidebar stays where the user left it: visits, pages opened and changes of its groups
// never move its rows under the pointer nor scroll it.
class SidebarStillnessTest : public ShellTestEnvironment {
protected:
    AppSidebar* sidebar() const { return shell->findChild<AppSidebar*>(); }
    QListView* list() const { return sidebar()->list(); }
    int scroll() const { return list()->verticalScrollBar()->value(); }

    // The row of the destination in its own group (the last one with its id).
    QModelIndex ownTile(const QString& id) const
    {
        // Searched from the last row upwards: a favourite or recent tile can carry the same id,
        // and those stand above the groups.
        SidebarModel* model = sidebar()->model();
        for (int row = model->rowCount() - 1; row >= 0; --row) {
            if (model->index(row).data(SidebarModel::IdRole).toString() == id) {
                return model->index(row);
            }
        }
        ADD_FAILURE() << "no tile " << id.toStdString();
        // The caller goes on with an invalid index after the failure is recorded.
        return {};
    }
    // Where the tiles below the favourites and the recents stand in the list's content.
    QMap<QString, int> placesBelowRecents() const
    {
        const QStringList extras = {SidebarModel::headerText(NavigationTable::kFavoritesTitle),
                                    SidebarModel::headerText(NavigationTable::kRecentsTitle)};
        SidebarModel* model = sidebar()->model();
        QMap<QString, int> places;
        bool below = false;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row);
            if (index.data(SidebarModel::KindRole).toInt() == int(SidebarModel::Kind::Header)) {
                // Turns true at the first header that is neither favourites nor recents and stays
                // true for the rest, so the tiles above that header are not recorded.
                below = below || !extras.contains(index.data().toString());
                continue;
            }
            const QString id = index.data(SidebarModel::IdRole).toString();
            if (below && !id.isEmpty()) {
                // visualRect() is relative to the viewport, so the scroll value is added back: a
                // tile at 40 with the list scrolled by 200 stands at 240, and still does at 140
                // with 100. This holds as long as the scroll bar counts pixels.
                places.insert(id, list()->visualRect(index).top() + scroll());
            }
        }
        return places;
    }
    // The pointer goes from the sidebar onto the page.
    void leaveSidebar()
    {
        QTest::mouseMove(shell->innerStack(), shell->innerStack()->rect().center());
        QEvent leave(QEvent::Leave);
        // The Leave event is delivered by hand, so the list receives it whatever the simulated
        // move brings about.
        QCoreApplication::sendEvent(list()->viewport(), &leave);
    }
    // A click on the destination's own tile, brought into sight first as the user would.
    void visit(const QString& id)
    {
        // The rectangle for the click is taken only after scrollTo(), since scrolling moves it.
        const QModelIndex index = ownTile(id);
        list()->scrollTo(index);
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {},
                          list()->visualRect(index).center());
        ASSERT_EQ(shell->currentId(), id);
        leaveSidebar();
    }
};

struct VisitsCase {
    const char* name;
    QStringList ids;
};

// Found by GoogleTest when it prints a parameter; without it a failure would show the struct as
// raw bytes.
void PrintTo(const VisitsCase& c, std::ostream* out)
{
    *out << c.name;
}

class SidebarVisitsTest : public SidebarStillnessTest,
                          public ::testing::WithParamInterface<VisitsCase> {};

TEST_P(SidebarVisitsTest, RowsBelowTheRecentsKeepTheirPlaces)
{
    openShell();
    const QMap<QString, int> before = placesBelowRecents();
    // Guards the comparison below: two empty maps would be equal and the test would pass without
    // measuring anything.
    ASSERT_TRUE(before.contains(QStringLiteral("ayarlar")));
    for (const QString& id : GetParam().ids) {
        visit(id);
        EXPECT_EQ(placesBelowRecents(), before) << "after " << id.toStdString();
    }
    // The newest visit comes first. In "OneAgain" that is "kisiler", which was visited before and
    // has moved to the front again.
    EXPECT_EQ(shell->recents().first(), GetParam().ids.last());
}

// The cases cover a first entry in the recents, six different ones in a row, and one that is
// already listed. The names become part of the test names, so they contain letters only.
INSTANTIATE_TEST_SUITE_P(
    Visits, SidebarVisitsTest,
    ::testing::Values(VisitsCase{"TheFirstEver", {"kisiler"}},
                      VisitsCase{"SixInARow",
                                 {"risk", "denetim", "belgeler", "eposta", "kisiler", "ajanda"}},
                      VisitsCase{"OneAgain", {"kisiler", "belgeler", "kisiler"}}),
    [](const ::testing::TestParamInfo<VisitsCase>& info) { return std::string(info.param.name); });

TEST_F(SidebarStillnessTest, OpeningAPageScrollsNothing)
{
    openShell();
    // Scrolled by the user to where "Çek/Senet" is in sight.
    list()->verticalScrollBar()->setValue(list()->verticalScrollBar()->maximum() / 2);
    const QModelIndex cheques = ownTile(QStringLiteral("ceksenet"));
    // The tile must be in sight already, as the click below goes without visit(), whose scrollTo()
    // could itself move the list.
    ASSERT_TRUE(list()->viewport()->rect().contains(list()->visualRect(cheques)));
    const int scrolled = scroll();
    // From the very top, a jump back to the top could not be noticed.
    ASSERT_GT(scrolled, 0);
    const QMap<QString, int> before = placesBelowRecents();
    const QPoint at = list()->visualRect(cheques).center();

    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, at);
    auto* screen = qobject_cast<CekSenetScreen*>(shell->innerStack()->top());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(scroll(), scrolled);
    EXPECT_EQ(placesBelowRecents(), before);

    auto* first = screen->findChild<QPushButton*>(QStringLiteral("firstCekSenetButton"));
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([first] { return first->isVisible(); }));
    // The pointer goes over to the page's button; its dialog opens and is closed.
    leaveSidebar();
    // Set up before the click that opens the dialog, so that it is there to reject it.
    ModalDriver driver([](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); });
    QTest::mouseClick(first, Qt::LeftButton);
    // Without a dialog seen, the two checks that follow would say nothing about opening one.
    EXPECT_FALSE(driver.seen().isEmpty());
    EXPECT_EQ(scroll(), scrolled);
    EXPECT_EQ(placesBelowRecents(), before);
    // Back on the sidebar, the same spot is the same row.
    EXPECT_EQ(list()->indexAt(at).data(SidebarModel::IdRole).toString().toStdString(), "ceksenet");
}

struct PressCase {
    const char* name;
    // What happens elsewhere while the button is down.
    std::function<void(HomeShell*)> meanwhile;
};

void PrintTo(const PressCase& c, std::ostream* out)
{
    *out << c.name;
}

class SidebarPressTest : public SidebarStillnessTest,
                         public ::testing::WithParamInterface<PressCase> {};

TEST_P(SidebarPressTest, APressAndItsReleaseHitTheSameRow)
{
    openShell();
    // Two visits beforehand put entries in the recents, so the press is tested with that group
    // filled.
    for (const char* id : {"kisiler", "belgeler"}) {
        visit(QString::fromLatin1(id));
    }
    const QModelIndex pressed = ownTile(QStringLiteral("puantaj"));
    list()->scrollTo(pressed);
    // Kept as a plain point: the change under test may alter the model, so the row is looked up
    // again by position instead of through the old index.
    const QPoint at = list()->visualRect(pressed).center();
    // Created after the two visits, so it counts only the press that follows.
    QSignalSpy chosen(sidebar(), &AppSidebar::destinationChosen);

    QTest::mousePress(list()->viewport(), Qt::LeftButton, {}, at);
    GetParam().meanwhile(shell);
    EXPECT_EQ(list()->indexAt(at).data(SidebarModel::IdRole).toString().toStdString(), "puantaj");
    QTest::mouseRelease(list()->viewport(), Qt::LeftButton, {}, at);

    // Exactly one signal: the change made in between must neither swallow the click nor add a
    // choice of its own.
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first().first().toString(), QStringLiteral("puantaj"));
    // In "ACardOpensADestination" the shell is sent to "ajanda" while the button is down, so
    // ending on "puantaj" shows that the release still counted.
    EXPECT_EQ(shell->currentId(), QStringLiteral("puantaj"));
    EXPECT_EQ(innerTitle(), QStringLiteral("Puantaj"));
}

// Each case touches something the sidebar shows: a favourite, the current destination, a module.
// Only the first needs the shell it is given; the other two go through static calls.
INSTANTIATE_TEST_SUITE_P(
    Meanwhile, SidebarPressTest,
    ::testing::Values(
        PressCase{"AFavouriteIsMarked",
                  [](HomeShell* shell) { shell->toggleFavorite(QStringLiteral("kpi")); }},
        PressCase{"ACardOpensADestination",
                  [](HomeShell*) { SidebarBridge::tryNavigate(QStringLiteral("ajanda")); }},
        PressCase{
            "AModuleIsSwitchedOff",
            [](HomeShell*) { ModuleSettingsService::setEnabled(QStringLiteral("izin"), false); }}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return std::string(info.param.name); });
