/*
 * Builds a real HomeShell on a PageStack inside a top-level window and checks its navigation from
 * the outside. The fixture puts the drop channel, module settings and window keys in place first.
 * A test then sets favourites, switched-off modules, a signed-in user or a repository, and for the
 * most part calls open(), which builds the shell from that state at a chosen width. Input goes in
 * as clicks on sidebar tiles, bridge calls, key presses or dropped paths. Results are read back
 * from the sidebar model, the inner page stack, the breadcrumb, the bottom bar and the stored
 * preferences.
 */
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "app_entry.h"
#include "data/data_repository.h"
#include "data/local_data_repository.h"
#include "db/database_helper.h"
#include "data/unconfigured_data_repository.h"
#include "modules/module_settings_service.h"
#include "providers/app_state.h"
#include "screens/documents/confirm_screen.h"
#include "screens/settings/program_management_screen.h"
#include "screens/shell/app_sidebar.h"
#include "screens/shell/breadcrumb.h"
#include "screens/shell/global_keys.h"
#include "screens/shell/home_shell.h"
#include "screens/shell/orvo_nav_bar.h"
#include "screens/shell/screen_shot.h"
#include "screens/shell/sidebar_model.h"
#include "screens/shell/switched_off_page.h"
#include "services/app_shortcut_registry.h"
#include "services/favorites_service.h"
#include "services/local_session_service.h"
#include "services/native_channel.h"
#include "services/sidebar_bridge.h"
#include "support/modal_driver.h"
#include "support/text_pdf_fixture.h"
#include "support/ui_test_environment.h"
#include "utils/friendly_error.h"
#include "utils/heap_return.h"
#include "utils/memory_preference_store.h"
#include "widgets/page_stack.h"
#include "widgets/shell_page.h"
#include "widgets/snack_bar.h"

namespace {

// The host's file-drop channel as the application sees it: the test plays the host's events.
class FileDropChannel : public OrvantaNativeChannel, public OrvantaChannelRegistry {
public:
    QString name() const override { return QString::fromLatin1(OrvantaChannels::kFileDrop); }
    OrvantaChannelReply invoke(const QString&, const QVariantMap&) override
    {
        return OrvantaChannelReply::success(true);
    }
    void setListener(OrvantaChannelListener listener) override { m_listener = listener; }
    // One object plays both registry and channel. The lookup is const but has to hand out a
    // mutable channel, hence the const_cast; a name other than the file-drop one yields null.
    OrvantaNativeChannel* channel(const QString& name) const override
    {
        return name == this->name() ? const_cast<FileDropChannel*>(this) : nullptr;
    }
    QStringList channelNames() const override { return {name()}; }

    // Plays a whole drag as two events carrying the same paths, entering first and dropping
    // second. It needs a listener, so a shell must have been built before; the assertion leaves
    // just this helper, not the calling test.
    void drop(const QStringList& paths)
    {
        ASSERT_TRUE(bool(m_listener));
        m_listener(QStringLiteral("dragEntered"), {{QStringLiteral("paths"), paths}});
        m_listener(QStringLiteral("dropped"), {{QStringLiteral("paths"), paths}});
    }

private:
    // Empty until setListener() is called, which is what the bool test in drop() detects.
    OrvantaChannelListener m_listener;
};

// A client of the office server with a given role and department.
class ClientRepository : public UnconfiguredDataRepository {
public:
    // A department of std::nullopt means none is set, which the access cases treat as a case of
    // its own next to a named department.
    ClientRepository(QString role, std::optional<QString> department)
        : m_role(std::move(role)), m_department(std::move(department))
    {}
    bool isRemote() const override { return true; }
    std::optional<QString> role() const override { return m_role; }
    std::optional<QString> department() const override { return m_department; }

private:
    QString m_role;
    std::optional<QString> m_department;
};

// One sidebar row as a test compares it. The group is the heading text as displayed, in capitals,
// and the same id can turn up under several groups.
struct Tile {
    QString group;
    QString id;
    bool locked;
};

}  // namespace

class HomeShellTest : public UiTestEnvironment {
protected:
    void SetUp() override
    {
        UiTestEnvironment::SetUp();
        // The registry must be in place before open() builds the shell, since drop() relies on the
        // listener handed to this channel.
        NativeChannel::setRegistry(&drops);
        ModuleSettingsService::load();
        root = new PageStack(&window);
        // The program-wide keys, as the root view installs them.
        new GlobalKeys(&window, root);
        window.resize(1200, 800);
        // No layout ties the stack to the window, so each resize of the window in these tests is
        // followed by the same resize of the stack.
        root->resize(window.size());
    }
    void TearDown() override
    {
        // The window is a member and outlives TearDown. Leaving the stack to it would destroy the
        // pages after the registry, session and repository below had been reset.
        delete root;
        NativeChannel::setRegistry(nullptr);
        ModuleSettingsService::load();
        LocalSessionService::instance().clear();
        DataRepository::setInstance(nullptr);
        UiTestEnvironment::TearDown();
    }

    // State that the shell should find at its start has to be set before this call. The narrow
    // layout needs a width below HomeShell::kWideMinimum.
    void open(int width)
    {
        // The lambda reads the fixture's list at the moment of the call, so the shell sees what
        // the test has put there by then.
        shell = new HomeShell(ShellContext{[this] { return persons; }});
        root->push(shell);
        window.resize(width, 760);
        root->resize(window.size());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_EQ(shell->width(), width);
    }

    // The sidebar's tiles with the group each stands under.
    QList<Tile> tiles() const
    {
        // Rows form a flat list in which a heading applies to the tiles after it until the next
        // heading. A FAVORİLER heading followed by the tile kpi gives {"FAVORİLER", "kpi", false}
        // when kpi is not locked.
        QList<Tile> found;
        SidebarModel* model = shell->findChild<AppSidebar*>()->model();
        QString group;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row);
            const int kind = index.data(SidebarModel::KindRole).toInt();
            if (kind == int(SidebarModel::Kind::Header)) {
                group = index.data().toString();
            } else if (kind == int(SidebarModel::Kind::Tile)) {
                found.append({group, index.data(SidebarModel::IdRole).toString(),
                              index.data(SidebarModel::LockedRole).toBool()});
            }
        }
        return found;
    }
    // The comparison is with the displayed capitals, dotted İ included. A heading that is absent
    // gives an empty list, just like one without tiles.
    QStringList idsUnder(const QString& group) const
    {
        QStringList ids;
        for (const Tile& tile : tiles()) {
            if (tile.group == group) {
                ids.append(tile.id);
            }
        }
        return ids;
    }
    // Needs a shell that has been narrow at least once: before that there is no bottom bar to
    // find, and the pointer used here would be null.
    QStringList navLabels() const
    {
        QStringList labels;
        for (const OrvoNavItem& item : shell->findChild<OrvoNavBar*>()->items()) {
            labels.append(item.label);
        }
        return labels;
    }
    void clickTile(const QString& id)
    {
        auto* list = shell->findChild<AppSidebar*>()->list();
        SidebarModel* model = shell->findChild<AppSidebar*>()->model();
        // Searching from the bottom finds the tile in its own group, as the copies under
        // favourites and recents stand higher up.
        for (int row = model->rowCount() - 1; row >= 0; --row) {
            const QModelIndex index = model->index(row);
            if (index.data(SidebarModel::IdRole).toString() == id) {
                // A row outside the visible part has no place in the viewport to click on, so it
                // is scrolled into view before its rectangle is taken.
                list->scrollTo(index);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                  list->visualRect(index).center());
                // Leaves at once, because the click may have changed the rows and with them the
                // meaning of the row number.
                return;
            }
        }
        ADD_FAILURE() << "no tile " << id.toStdString();
    }
    // The pointer moves from the sidebar onto the page.
    void leaveSidebar()
    {
        // Reordered recents are held back while the pointer is over the sidebar. The Leave event
        // sent by hand makes the list take them over, so tests call this before reading the
        // recents group.
        QTest::mouseMove(shell->innerStack(), shell->innerStack()->rect().center());
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(shell->findChild<AppSidebar*>()->list()->viewport(), &leave);
    }
    // Empty when the top page is not a ShellPage or the stack has no page.
    QString innerTitle() const
    {
        auto* page = qobject_cast<ShellPage*>(shell->innerStack()->top());
        return page ? page->title() : QString();
    }
    QString writePdf(const QString& name, const QString& text)
    {
        const QString path = QDir(homeDir()).filePath(name);
        QFile file(path);
        // A function that returns a value cannot use the ASSERT macros, so a failed open is
        // recorded and the path is still returned.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(makeTextPdf({text}));
        // The file object closes as it goes out of scope, which writes the content out before the
        // caller uses the path.
        return path;
    }

    QWidget window;
    PageStack* root = nullptr;
    // Becomes null by itself once the shell is destroyed.
    QPointer<HomeShell> shell;
    FileDropChannel drops;
    // Empty by default, which is the "no persons yet" situation of the drop tests.
    QList<Employee> persons;
};

struct LayoutCase {
    int width;
    bool wide;
};

class HomeShellLayoutTest : public HomeShellTest,
                            public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(HomeShellLayoutTest, WidthChoosesSidebarOrBottomBar)
{
    // The width alone decides: the wide shell has sidebar and breadcrumb, the narrow one the
    // bottom bar.
    const LayoutCase c = GetParam();
    open(c.width);
    EXPECT_EQ(shell->isWide(), c.wide);
    EXPECT_EQ(shell->findChild<AppSidebar*>()->isVisible(), c.wide);
    // The bottom bar and its tab pages are built only once the shell is narrow.
    const auto* bar = shell->findChild<OrvoNavBar*>();
    // The null check comes first because a shell that has been wide from the start has no bar at
    // all.
    EXPECT_EQ(bar != nullptr && bar->isVisible(), !c.wide);
    EXPECT_EQ(bar == nullptr, c.wide);
    auto* crumb = shell->findChild<Breadcrumb*>();
    EXPECT_EQ(crumb->isVisible(), c.wide);
    EXPECT_EQ(crumb->groupTitle() + " › " + crumb->label(), "Genel › Bugün");
    EXPECT_EQ(shell->findChild<AppSidebar*>()->width(), AppSidebar::kWidth);
    EXPECT_EQ(crumb->height(), Breadcrumb::kHeight);
    if (!c.wide) {
        EXPECT_EQ(navLabels(), (QStringList{"Pano", "Belgeler", "Kişiler", "Puantaj", "Kasa"}));
    }

    bool paletteAsked = false;
    QObject::connect(shell, &HomeShell::commandPaletteRequested, shell,
                     [&] { paletteAsked = true; });
    AppShortcutRegistry::openCommandPalette();
    // The shortcut registry and the sidebar bridge reach the shell in its wide layout; a narrow
    // one answers neither.
    EXPECT_EQ(paletteAsked, c.wide);
    EXPECT_EQ(SidebarBridge::tryNavigate("izin"), c.wide);
    // An unknown id is refused at both widths, and the page shown stays as it was. That is why the
    // next check finds "izin" when wide and still "bugun" when narrow.
    EXPECT_FALSE(SidebarBridge::tryNavigate("yok"));
    EXPECT_EQ(shell->currentId(), c.wide ? "izin" : "bugun");

    // Narrowing a wide shell builds the bottom bar with its five tabs and shows it.
    if (c.wide) {
        // One pixel below the limit is enough to change the layout.
        window.resize(HomeShell::kWideMinimum - 1, 760);
        root->resize(window.size());
        ASSERT_TRUE(QTest::qWaitFor([this] { return !shell->isWide(); }));
        ASSERT_NE(shell->findChild<OrvoNavBar*>(), nullptr);
        EXPECT_TRUE(shell->findChild<OrvoNavBar*>()->isVisible());
        EXPECT_FALSE(shell->findChild<AppSidebar*>()->isVisible());
        EXPECT_EQ(navLabels(), (QStringList{"Pano", "Belgeler", "Kişiler", "Puantaj", "Kasa"}));
    }
}

// The two widths stand on either side of the limit: 900 is the smallest wide window, 899 the
// largest narrow one.
INSTANTIATE_TEST_SUITE_P(Widths, HomeShellLayoutTest,
                         ::testing::Values(LayoutCase{900, true}, LayoutCase{899, false}));

// The heap's freed pages go back a while after the last change of page, not at the click.
TEST_F(HomeShellTest, TheHeapIsHandedBackAWhileAfterTheLastPageWasLeft)
{
    open(1280);
    // The counter is static and may already stand above zero, so the test compares with this
    // starting value instead of a fixed number.
    const int before = HeapReturn::passes();
    clickTile(QStringLiteral("kisiler"));
    QCoreApplication::processEvents();
    clickTile(QStringLiteral("belgeler"));
    QCoreApplication::processEvents();
    EXPECT_EQ(HeapReturn::passes(), before);
    // Five times the delay leaves room for a slow machine; the wait ends as soon as the pass is
    // counted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return HeapReturn::passes() > before; },
                                HomeShell::kHeapReturnDelayMs * 5));
    // The second click started the wait again: one pass for both.
    QTest::qWait(HomeShell::kHeapReturnDelayMs * 2);
    // Had each click kept its own timer, a second pass would have been counted during the extra
    // wait.
    EXPECT_EQ(HeapReturn::passes(), before + 1);
}

// A program that shares no class with the shell (the tour of every destination in bench/) finds
// the rows by the list's name and the model's role names.
TEST_F(HomeShellTest, TheSidebarRowsAreFoundByTheirRoleNames)
{
    open(1280);
    auto* list = shell->findChild<QListView*>(QStringLiteral("sidebarList"));
    ASSERT_NE(list, nullptr);
    const QHash<int, QByteArray> roles = list->model()->roleNames();
    // Looks up the role number by its name. The default of -1 marks a missing name, which the
    // checks below turn into a failure before the number is used.
    const int idRole = roles.key(QByteArrayLiteral("id"), -1);
    const int kindRole = roles.key(QByteArrayLiteral("kind"), -1);
    ASSERT_GE(idRole, 0);
    ASSERT_GE(kindRole, 0);
    QStringList byName;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        const QString id = index.data(idRole).toString();
        // Headings and rows without an id are left out, so what remains should match tiles() in
        // order, with repeated ids kept.
        if (index.data(kindRole).toInt() != int(SidebarModel::Kind::Header) && !id.isEmpty()) {
            byName.append(id);
        }
    }
    QStringList expected;
    for (const Tile& tile : tiles()) {
        expected.append(tile.id);
    }
    // Two empty lists would compare equal and prove nothing.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(byName, expected);
}

TEST_F(HomeShellTest, GroupHeadingsAreInTurkishCapitals)
{
    // The favourites and recents headings appear here because each has an entry: kpi is marked
    // before the shell opens, and the click on izin below adds a recent one.
    FavoritesService::toggle("kpi");
    open(1280);
    window.resize(1280, 720);
    root->resize(window.size());
    clickTile("izin");
    saveScreenShot(&window, QStringLiteral("sidebar_headings"));
    shell->findChild<AppSidebar*>()->list()->scrollToTop();
    saveScreenShot(&window, QStringLiteral("sidebar_headings_top"));
    QStringList headings;
    for (const Tile& tile : tiles()) {
        if (!headings.contains(tile.group)) {
            headings.append(tile.group);
        }
    }
    // A dotted "i" stays dotted in capitals: "FİNANS", never "FINANS".
    for (const char* heading : {"FAVORİLER", "SON KULLANILANLAR", "GENEL", "İŞLETME", "FİNANS",
                                "TEKNİK SERVİS", "PERSONEL", "RAPORLAMA", "SİSTEM"}) {
        EXPECT_TRUE(headings.contains(QString::fromUtf8(heading)))
            << heading << " in " << headings.join(QStringLiteral(", ")).toStdString();
    }
    // This heading is not among those looked for above, so the conversion is called directly.
    EXPECT_EQ(SidebarModel::headerText(QStringLiteral("Saha ve Proje")),
              QStringLiteral("SAHA VE PROJE"));
}

TEST_F(HomeShellTest, SwitchedOffDestinationIsLockedEverywhereAndOpensItsPage)
{
    FavoritesService::toggle("izin");
    // Switched off before the shell is built, so the sidebar starts with the tile locked. The
    // click still works on a locked tile: it opens the explaining page and adds the tile to
    // recents.
    ModuleSettingsService::setEnabled("izin", false);
    open(1100);
    clickTile("izin");
    QList<QString> lockedGroups;
    for (const Tile& tile : tiles()) {
        if (tile.id == "izin") {
            EXPECT_TRUE(tile.locked) << tile.group.toStdString();
            lockedGroups.append(tile.group);
        } else if (tile.id == "bugun" || tile.id == "kpi") {
            EXPECT_FALSE(tile.locked);
        }
    }
    // The three places come in display order: favourites, recents, then the destination's own
    // group.
    EXPECT_EQ(lockedGroups, (QStringList{"FAVORİLER", "SON KULLANILANLAR", "PERSONEL"}));
    auto* page = qobject_cast<SwitchedOffPage*>(shell->innerStack()->top());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), "İzin Yönetimi");
    EXPECT_EQ(findIn<QLabel>(page, "switchedOffText")->text(),
              "Bu özelliği Program Yönetimi'nden kapatmışsın.");
    auto* crumb = shell->findChild<Breadcrumb*>();
    // The breadcrumb takes its wording from the sidebar, "İzinler", while the explaining page is
    // titled "İzin Yönetimi".
    EXPECT_EQ(crumb->groupTitle() + " › " + crumb->label(), "Personel › İzinler");

    QTest::mouseClick(findIn<QPushButton>(page, "switchedOffGo"), Qt::LeftButton);
    EXPECT_EQ(innerTitle(), "Program Yönetimi");
    // The key goes to the window, where GlobalKeys picks it up and goes one page back. The
    // comparison by pointer proves that the earlier page was kept and not built anew.
    QTest::keyClick(&window, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(shell->innerStack()->top(), page);

    ModuleSettingsService::setEnabled("izin", true);
    clickTile("izin");
    EXPECT_EQ(qobject_cast<SwitchedOffPage*>(shell->innerStack()->top()), nullptr);
    EXPECT_EQ(innerTitle(), "İzinler");
    // Opening a destination from the sidebar replaces the inner stack, so the explaining page is
    // not left underneath.
    EXPECT_EQ(shell->innerStack()->depth(), 1);
}

TEST_F(HomeShellTest, ChoosingTeknikServisReshapesTheSidebar)
{
    open(1100);
    auto* screen = new ProgramManagementScreen;
    shell->innerStack()->push(screen);
    // The screen loads its settings asynchronously, and the button for changing the type is used
    // only after that.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
    // The driver has to exist before the click that opens the dialog: it works the dialog while
    // that click is still being handled, so the sidebar can be read right afterwards.
    ModalDriver driver([](QWidget* dialog) {
        QTest::mouseClick(
            dialog->findChild<QAbstractButton*>(QStringLiteral("businessType_teknikServis")),
            Qt::LeftButton);
        dialog->findChild<QPushButton*>(QStringLiteral("businessTypeSelect"))->click();
    });
    QTest::mouseClick(findIn<QPushButton>(screen, "businessTypeChange"), Qt::LeftButton);

    QStringList locked;
    bool sales = false;
    for (const Tile& tile : tiles()) {
        sales = sales || tile.id == "satis";
        // A tile can stand in more than one group, so each locked id is noted once.
        if (tile.locked && !locked.contains(tile.id)) {
            locked.append(tile.id);
        }
    }
    // The business type has two different effects: satis vanishes from the sidebar, while proje
    // and taseron stay visible but locked.
    EXPECT_FALSE(sales);
    EXPECT_EQ(locked, (QStringList{"proje", "taseron"}));
}

// With remote set, role and department come from a repository that reports itself as remote;
// otherwise they come from the user signed in locally.
struct AccessCase {
    const char* role;
    std::optional<QString> department;
    bool remote;
    bool cashShown;
};

class HomeShellAccessTest : public HomeShellTest,
                            public ::testing::WithParamInterface<AccessCase> {};

TEST_P(HomeShellAccessTest, CashAndSaleFollowRoleAndDepartment)
{
    const AccessCase c = GetParam();
    const QString role = QString::fromLatin1(c.role);
    if (c.remote) {
        DataRepository::setInstance(std::make_shared<ClientRepository>(role, c.department));
    } else {
        LocalSessionService::instance().setCurrent(
            AppUser(QStringLiteral("ayse"), QString(), role, std::nullopt, c.department));
    }
    // The user or repository is set before this, since the shell is built here. The width of 899
    // gives the narrow layout, so navLabels() has a bottom bar to read.
    open(899);
    const QStringList finance = idsUnder("FİNANS");
    EXPECT_EQ(finance.contains("kasa"), c.cashShown);
    EXPECT_EQ(finance.contains("satis"), c.cashShown);
    EXPECT_EQ(navLabels().contains("Kasa"), c.cashShown);
    // False even for those who may see the cash page, because the bridge refuses any id while the
    // shell is narrow.
    EXPECT_EQ(SidebarBridge::tryNavigate("kasa"), false);
}

// For personel the department decides: saha or none hides cash and sale, muhasebe shows them. A
// patron needs no department. The last case repeats the first through the local session.
INSTANTIATE_TEST_SUITE_P(
    Clients, HomeShellAccessTest,
    ::testing::Values(AccessCase{"personel", QStringLiteral("saha"), true, false},
                      AccessCase{"personel", std::nullopt, true, false},
                      AccessCase{"personel", QStringLiteral("muhasebe"), true, true},
                      AccessCase{"patron", std::nullopt, true, true},
                      AccessCase{"personel", QStringLiteral("saha"), false, false}));

TEST_F(HomeShellTest, CashTabGoesWithItsModuleAndTheFirstTabIsShown)
{
    FavoritesService::toggle("kasa");
    open(899);
    // Index 4 is the fifth tab, Kasa. The rectangle is in the bar's own coordinates, as the click
    // expects.
    QTest::mouseClick(shell->findChild<OrvoNavBar*>(), Qt::LeftButton, {},
                      shell->findChild<OrvoNavBar*>()->itemRect(4).center());
    EXPECT_EQ(shell->narrowTabIndex(), 4);
    // The tabs share the width evenly: 899 / 5 is 179.8, and one pixel of tolerance absorbs the
    // rounding. With four tabs left it becomes 899 / 4, or 224.75.
    EXPECT_NEAR(shell->findChild<OrvoNavBar*>()->itemRect(4).width(), 899 / 5.0, 1);

    ModuleSettingsService::setEnabled("kasa", false);
    // The selected tab has disappeared, so the selection falls back to the first.
    EXPECT_EQ(shell->narrowTabIndex(), 0);
    EXPECT_EQ(navLabels(), (QStringList{"Pano", "Belgeler", "Kişiler", "Puantaj"}));
    EXPECT_NEAR(shell->findChild<OrvoNavBar*>()->itemRect(1).width(), 899 / 4.0, 1);
    EXPECT_TRUE(idsUnder("FAVORİLER").isEmpty());
    // Switching the module off hides the favourite but does not delete it, which is why it is back
    // once the module is on again.
    EXPECT_EQ(FavoritesService::getFavoriteIds(), QStringList{"kasa"});

    ModuleSettingsService::setEnabled("kasa", true);
    EXPECT_EQ(idsUnder("FAVORİLER"), QStringList{"kasa"});
}

TEST_F(HomeShellTest, SixDestinationsLeaveTheFiveNewestInRecents)
{
    open(1100);
    // Visited from oldest to newest, so the list reads in reverse and the first one, risk, drops
    // out as the sixth.
    for (const char* id : {"risk", "denetim", "belgeler", "eposta", "kisiler", "ajanda"}) {
        clickTile(QString::fromLatin1(id));
    }
    leaveSidebar();
    const QStringList five = {"ajanda", "kisiler", "eposta", "belgeler", "denetim"};
    EXPECT_EQ(idsUnder("SON KULLANILANLAR"), five);
    // Visiting a destination already listed moves it to the front without a second entry, and
    // nothing else drops out.
    clickTile("eposta");
    leaveSidebar();
    EXPECT_EQ(idsUnder("SON KULLANILANLAR"),
              (QStringList{"eposta", "ajanda", "kisiler", "belgeler", "denetim"}));
    EXPECT_EQ(preferences().getStringList("sidebar_recents"), shell->recents());

    shell->toggleFavorite("kpi");
    EXPECT_EQ(idsUnder("FAVORİLER"), QStringList{"kpi"});
}

class HomeShellDropWithoutPersonsTest : public HomeShellTest,
                                        public ::testing::WithParamInterface<int> {};

TEST_P(HomeShellDropWithoutPersonsTest, ExplainsAndShowsThePersonsTab)
{
    // The wide window has never been narrow: its tabs and bottom bar do not exist yet.
    open(GetParam());
    // The capital extension must count as a PDF and the text file must not. The list of persons is
    // empty, so the drop ends in a message instead of an import.
    drops.drop({writePdf("a.PDF", "Ali"), QDir(homeDir()).filePath("b.txt")});
    SnackBar* bar = SnackBar::current(shell);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(), "Önce \"Kişiler\" sekmesinden çalışanları ekle, sonra paylaş.");
    // The tab index is remembered even in a wide shell whose tabs have not been built; the
    // narrowing below then applies it. Tab 2 is Kişiler, counted from 0.
    EXPECT_EQ(shell->narrowTabIndex(), 2);
    EXPECT_FALSE(shell->isImporting());
    // Narrowed afterwards, the window shows the persons tab.
    window.resize(HomeShell::kWideMinimum - 1, 760);
    root->resize(window.size());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !shell->isWide(); }));
    const auto* tabs = shell->findChild<QStackedWidget*>(QStringLiteral("narrowTabs"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->currentIndex(), 2);
    EXPECT_EQ(shell->findChild<OrvoNavBar*>()->selectedIndex(), 2);
}

INSTANTIATE_TEST_SUITE_P(Widths, HomeShellDropWithoutPersonsTest,
                         ::testing::Values(HomeShell::kWideMinimum - 1, 1200));

// Persons that could not be read are not missing: a drop says why instead of asking for them.
TEST_F(HomeShellTest, ADropWhileThePersonsCannotBeReadSaysWhy)
{
    DataRepository::setInstance(std::make_shared<LocalDataRepository>(DatabaseHelper::instance()));
    auto& database = DatabaseHelper::instance();
    // There is a person in the table, so the empty list seen later comes from the failed read and
    // not from missing data.
    database.persons().insertEmployee(
        Employee(QStringLiteral("Ali Veli"), QStringLiteral("calisan")));
    // With the table renamed, the query names a table that does not exist, and SQLite reports
    // SQLITE_ERROR.
    database.database().execute(QStringLiteral("ALTER TABLE employees RENAME TO gone"));
    // Goes with the window, after the pages that read it.
    auto* state = new AppState(&window);
    // Runs the coroutine to its end, so the error is known before the shell is built.
    QCoro::waitFor(state->load());
    ASSERT_TRUE(state->error());
    ASSERT_TRUE(state->employees().isEmpty());
    // Built by hand instead of through open(), because the context here also carries the AppState
    // from which the shell learns about the error.
    shell = new HomeShell(ShellContext{[state] { return state->employees(); }, state});
    root->push(shell);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    drops.drop({writePdf("a.pdf", "Ali Veli bordro")});
    SnackBar* bar = SnackBar::current(shell);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->text(),
              QStringLiteral("Kişiler okunamadı: ") + databaseErrorSentence(SQLITE_ERROR));
    EXPECT_FALSE(shell->isImporting());
    EXPECT_EQ(root->depth(), 1);
    // The database helper is a shared instance, so the table gets its name back for whatever uses
    // it next.
    database.database().execute(QStringLiteral("ALTER TABLE gone RENAME TO employees"));
}

TEST_F(HomeShellTest, DropImportsThePdfFilesInOrder)
{
    persons = {Employee(QStringLiteral("Ali Veli"), QStringLiteral("calisan"))};
    open(1100);
    const QString a = writePdf("a.PDF", "Ali Veli bordro");
    const QString c = writePdf("c.pdf", "Sertifika");
    // The text file in the middle was never written to disk; it has to be skipped without
    // disturbing the order of the two PDF files around it.
    drops.drop({a, QDir(homeDir()).filePath("b.txt"), c});
    // The files are read asynchronously, and the confirm page opens on the outer stack above the
    // shell, not on the inner one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return qobject_cast<ConfirmScreen*>(root->top()); }));
    auto* plan = qobject_cast<ConfirmScreen*>(root->top());
    QStringList names;
    for (const SourceDoc& source : plan->sources()) {
        names.append(source.name);
    }
    EXPECT_EQ(names, (QStringList{"a.PDF", "c.pdf"}));
    EXPECT_TRUE(shell->isImporting());
    drops.drop({a});  // ignored while the import is open
    // The shell and one confirm page: the second drop has added nothing.
    EXPECT_EQ(root->depth(), 2);
    // Closing the confirm page is what ends the import, a moment later, so the flag is awaited.
    root->pop();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !shell->isImporting(); }));
}

TEST_F(HomeShellTest, RecentsWaitForThePointerToLeaveAndAReleaseOpensWhatWasPressed)
{
    open(1100);
    for (const char* id : {"kisiler", "belgeler"}) {
        // Navigating through the bridge moves no pointer, so the recents group is free to follow
        // at once.
        shell->bridgeNavigate(QString::fromLatin1(id));
    }
    ASSERT_EQ(idsUnder("SON KULLANILANLAR"), (QStringList{"belgeler", "kisiler"}));
    auto* sidebar = shell->findChild<AppSidebar*>();
    QWidget* viewport = sidebar->list()->viewport();

    // While the pointer rests on the sidebar its rows keep their places.
    viewport->setAttribute(Qt::WA_UnderMouse, true);
    ASSERT_TRUE(sidebar->isPointerOver());
    shell->bridgeNavigate(QStringLiteral("kisiler"));
    // The shell's own list changes immediately; only the displayed rows lag behind until the
    // pointer leaves.
    EXPECT_EQ(shell->recents().mid(0, 2), (QStringList{"kisiler", "belgeler"}));
    EXPECT_EQ(idsUnder("SON KULLANILANLAR"), (QStringList{"belgeler", "kisiler"}));
    viewport->setAttribute(Qt::WA_UnderMouse, false);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(viewport, &leave);
    EXPECT_EQ(idsUnder("SON KULLANILANLAR"), (QStringList{"kisiler", "belgeler"}));

    // Rows that would move between press and release: the pressed one stays and opens.
    SidebarModel* model = sidebar->model();
    QModelIndex pressed;
    // Searching from the top finds the copy under recents. No favourites exist yet, so a
    // favourites group added later would push exactly this row down.
    for (int row = 0; row < model->rowCount() && !pressed.isValid(); ++row) {
        if (model->index(row).data(SidebarModel::IdRole).toString() == "belgeler") {
            pressed = model->index(row);
        }
    }
    ASSERT_TRUE(pressed.isValid());
    // The position is kept as a point because a plain model index is not to be relied on after the
    // rows change.
    const QPoint at = sidebar->list()->visualRect(pressed).center();
    QSignalSpy chosen(sidebar, &AppSidebar::destinationChosen);
    QTest::mousePress(viewport, Qt::LeftButton, {}, at);
    shell->toggleFavorite(QStringLiteral("kpi"));
    // The new favourite waits for the release: nothing moves under a pressed button.
    ASSERT_EQ(model->index(sidebar->list()->indexAt(at).row()).data(SidebarModel::IdRole),
              QVariant(QStringLiteral("belgeler")));
    // The release does two things: it opens the row that was pressed and lets the held-back
    // favourite appear.
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
    EXPECT_EQ(idsUnder("FAVORİLER"), QStringList{"kpi"});
    // One signal in all: the row that moves under the pointer must not be chosen as well.
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.first().first().toString(), QStringLiteral("belgeler"));
    EXPECT_EQ(innerTitle(), QStringLiteral("Belgeler"));
}
