/*
 * Tests the command palette in two settings: built directly with recording callbacks, and opened
 * by Ctrl+K inside the home shell. In the first fixture open() has to run before type() and
 * rows(), since it creates the palette and finds its query field. Typed text filters the palette's
 * model, rows() reads the result back, and keys or clicks end up as ids in navigated or toggled.
 * The second fixture puts a HomeShell on a PageStack and checks what the shell and
 * FavoritesService hold afterwards.
 */
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include "modules/module_settings_service.h"
#include "screens/help/help_topic_sheet.h"
#include "screens/palette/command_palette.h"
#include "screens/palette/command_palette_model.h"
#include "screens/shell/breadcrumb.h"
#include "screens/shell/global_keys.h"
#include "screens/shell/home_shell.h"
#include "screens/shell/screen_shot.h"
#include "theme/cut_corner_card.h"
#include "services/favorites_service.h"
#include "services/local_session_service.h"
#include "services/navigation_table.h"
#include "support/ui_test_environment.h"
#include "widgets/page_stack.h"

namespace {

class CommandPaletteTest : public UiTestEnvironment {
protected:
    void SetUp() override
    {
        UiTestEnvironment::SetUp();
        window.resize(1200, 800);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Makes a new palette on each call and points palette and query at it; navigated and toggled
    // are not cleared. Favourites are ids such as "ceksenet" and decide which stars start lit. A
    // failed wait ends this helper, not the calling test.
    void open(const QStringList& favorites = {})
    {
        palette = new CommandPalette(
            NavigationTable::sidebarGroups(true, true), favorites,
            [this](const SidebarDestination& to) { navigated.append(to.id); },
            [this](const QString& id) { toggled.append(id); }, &window);
        palette->open();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(palette));
        query = findIn<QLineEdit>(palette, "paletteQuery");
    }
    // Replaces the query instead of adding to it, so a test can call it several times in a row.
    // "cek" goes in as key presses, "ÇEK" through insert() in one change, because Ç lies above
    // 0x7F.
    void type(const QString& text)
    {
        query->clear();
        // QTest types only ASCII keys; other letters arrive as a paste would.
        bool ascii = true;
        for (const QChar ch : text) {
            ascii = ascii && ch.unicode() < 0x80;
        }
        if (ascii) {
            QTest::keyClicks(query, text);
        } else {
            query->insert(text);
        }
    }
    // The visible rows as "label|group".
    QStringList rows() const
    {
        QStringList found;
        CommandPaletteModel* model = palette->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row);
            found.append(index.data().toString() + u'|' +
                         index.data(CommandPaletteModel::GroupRole).toString());
        }
        return found;
    }

    QWidget window;
    QPointer<CommandPalette> palette;
    QLineEdit* query = nullptr;
    QStringList navigated;
    QStringList toggled;
};

TEST_F(CommandPaletteTest, FoldedQueryFindsLabelsAndWholeGroups)
{
    open();
    const int all = int(rows().size());
    EXPECT_EQ(all, 34);
    EXPECT_TRUE(query->hasFocus());

    // A plain c finds Ç, and the capitals of the next query find the same row, so both accent and
    // case are folded.
    type("cek");
    EXPECT_EQ(rows(), (QStringList{"Çek ve Senet|Finans"}));
    type("ÇEK");
    EXPECT_EQ(rows(), (QStringList{"Çek ve Senet|Finans"}));

    // The word matches the group name, so rows such as "Kasa ve Banka" count although their own
    // label lacks it.
    type("finans");
    QStringList finance;
    for (const QString& row : rows()) {
        EXPECT_TRUE(row.endsWith("|Finans")) << row.toStdString();
        finance.append(row);
    }
    EXPECT_EQ(finance.size(), 10);

    // Destinations first, then the help topic the same words find.
    type("kasa");
    EXPECT_EQ(rows(),
              (QStringList{"Kasa ve Banka|Finans", "Kasaya gelir/gider nasıl girilir?|Yardım"}));

    // Punctuation alone is no query: every destination, no help row.
    type(" ?! ");
    EXPECT_EQ(rows().size(), all);
}

TEST_F(CommandPaletteTest, NothingFoundShowsTheNoticeAndKeysDoNothing)
{
    open();
    type("pin");
    EXPECT_EQ(rows(), (QStringList{"Uygulamaya PIN kilidi nasıl kurulur?|Yardım",
                                   "PIN'imi unuttum, ne yapmalıyım?|Yardım"}));
    type("qqqq");
    EXPECT_TRUE(findIn<QLabel>(palette, "paletteEmpty")->isVisible());
    EXPECT_FALSE(findIn<QListView>(palette, "paletteList")->isVisible());
    // With no row to act on, Return must neither close the palette nor report an id.
    QTest::keyClick(query, Qt::Key_Down);
    QTest::keyClick(query, Qt::Key_Return);
    EXPECT_TRUE(palette->isVisible());
    EXPECT_TRUE(navigated.isEmpty());
}

TEST_F(CommandPaletteTest, ArrowsStayInsideAndTypingSelectsTheFirstRowAgain)
{
    open();
    type("finans");
    QTest::keyClick(query, Qt::Key_Up);
    EXPECT_EQ(palette->selectedRow(), 0);
    // Twenty presses overshoot the ten finance rows. The selection stops at index 9, and a single
    // Up then gives 8, which shows that the surplus presses were not stored up.
    for (int i = 0; i < 20; ++i) {
        QTest::keyClick(query, Qt::Key_Down);
    }
    EXPECT_EQ(palette->selectedRow(), 9);
    QTest::keyClick(query, Qt::Key_Up);
    EXPECT_EQ(palette->selectedRow(), 8);
    // Sent straight to the field because type() would clear it first. The text becomes "finans ",
    // and that change puts the selection back on row 0.
    QTest::keyClicks(query, " ");
    EXPECT_EQ(palette->selectedRow(), 0);
}

TEST_F(CommandPaletteTest, EnterNavigatesToTheSelectedRowAndCloses)
{
    open();
    type("finans");
    QTest::keyClick(query, Qt::Key_Down);
    // One Down from row 0 selects row 1. Its id is read before Return, while the palette is still
    // open.
    const QString chosen = palette->model()->index(1).data(CommandPaletteModel::IdRole).toString();
    QTest::keyClick(query, Qt::Key_Return);
    EXPECT_EQ(navigated, QStringList{chosen});
    // The palette is used after it has closed, so closing must not delete it on the spot; the
    // QPointer would be null here.
    EXPECT_FALSE(palette->isVisible());
}

TEST_F(CommandPaletteTest, EscOrATapOnTheBarrierClosesWithoutNavigating)
{
    open();
    type("cek");
    QTest::keyClick(query, Qt::Key_Escape);
    EXPECT_FALSE(palette->isVisible());

    // A second palette for the second way out. The last check on navigated covers both closings.
    open();
    // The card is centred across, raised above the middle; the corner is barrier.
    EXPECT_EQ(palette->card()->width(), CommandPalette::kMaxWidth);
    EXPECT_LT(palette->card()->geometry().center().y(), palette->height() / 2);
    QTest::mouseClick(palette, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_FALSE(palette->isVisible());
    EXPECT_TRUE(navigated.isEmpty());
}

TEST_F(CommandPaletteTest, EnterOnAHelpRowOpensTheTopic)
{
    open();
    type("pin");
    QTest::keyClick(query, Qt::Key_Return);
    EXPECT_FALSE(palette->isVisible());
    auto* sheet = window.findChild<HelpTopicSheet*>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(findIn<QLabel>(sheet, "helpTopicTitle")->text(),
              "Uygulamaya PIN kilidi nasıl kurulur?");
    EXPECT_TRUE(navigated.isEmpty());
}

TEST_F(CommandPaletteTest, StarFlipsAtOnceAndReportsTheId)
{
    open({"ceksenet"});
    type("cek");
    auto* list = findIn<QListView>(palette, "paletteList");
    // The index is read again after the click, so flipping the star has to change the row in place
    // and not reset the model.
    const QModelIndex row = palette->model()->index(0);
    EXPECT_TRUE(row.data(CommandPaletteModel::FavoriteRole).toBool());
    EXPECT_EQ(row.data(Qt::ToolTipRole).toString(), "Favorilerden çıkar");
    // visualRect() answers in viewport coordinates, hence the click on the viewport; 20 pixels in
    // from the right edge hits the star.
    const QRect rect = list->visualRect(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(rect.right() - 20, rect.center().y()));
    EXPECT_FALSE(row.data(CommandPaletteModel::FavoriteRole).toBool());
    EXPECT_EQ(row.data(Qt::ToolTipRole).toString(), "Favorilere ekle");
    EXPECT_EQ(toggled, QStringList{"ceksenet"});
    EXPECT_TRUE(palette->isVisible());
    EXPECT_TRUE(navigated.isEmpty());
}

// The palette as the program opens it: Ctrl+K over the wide home shell.
class PaletteInShellTest : public UiTestEnvironment {
protected:
    void SetUp() override
    {
        UiTestEnvironment::SetUp();
        ModuleSettingsService::load();
        root = new PageStack(&window);
        new GlobalKeys(&window, root);
    }
    void TearDown() override
    {
        // The window is a member and is destroyed after TearDown(), so the stack is deleted by
        // hand while the environment is still up. Deleting it also takes it off the window, so it
        // is not deleted twice.
        delete root;
        ModuleSettingsService::load();
        LocalSessionService::instance().clear();
        UiTestEnvironment::TearDown();
    }
    // The width has to be set before Ctrl+K, since it decides whether a palette opens. The window
    // has no layout, so the stack is resized by hand to match.
    void openShell(int width)
    {
        shell = new HomeShell(ShellContext{[] { return QList<Employee>{}; }});
        root->push(shell);
        window.resize(width, 760);
        root->resize(window.size());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QWidget window;
    PageStack* root = nullptr;
    QPointer<HomeShell> shell;
};

TEST_F(PaletteInShellTest, CtrlKThenEnterOpensTheDestinationAndStarsAreStored)
{
    openShell(1000);
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    auto* palette = window.findChild<CommandPalette*>();
    ASSERT_NE(palette, nullptr);
    auto* query = findIn<QLineEdit>(palette, "paletteQuery");
    QTest::keyClicks(query, "cek");
    saveScreenShot(palette, QStringLiteral("command_palette"));
    auto* list = findIn<QListView>(palette, "paletteList");
    const QRect rect = list->visualRect(palette->model()->index(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      QPoint(rect.right() - 20, rect.center().y()));
    // The star reaches the shell's own list and the stored one before the palette closes.
    EXPECT_EQ(shell->favorites(), QStringList{"ceksenet"});
    EXPECT_EQ(FavoritesService::getFavoriteIds(), QStringList{"ceksenet"});

    QTest::keyClick(query, Qt::Key_Return);
    EXPECT_EQ(shell->currentId(), "ceksenet");
    auto* crumb = shell->findChild<Breadcrumb*>();
    EXPECT_EQ(crumb->groupTitle() + " › " + crumb->label(), "Finans › Çek ve Senet");
}

TEST_F(PaletteInShellTest, NarrowWindowGetsNoPalette)
{
    // At 899 pixels the shortcut opens nothing, at 1000 in the test above it does, so the limit
    // lies between the two.
    openShell(899);
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(window.findChild<CommandPalette*>(), nullptr);
}

}  // namespace
