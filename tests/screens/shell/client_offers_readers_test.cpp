/*
 * Checks that the sidebar, bottom bar, module grid, search and briefing follow the table of client
 * offers. SetUp logs in to the office server and loads the app state as a client. A ScopedTable
 * then stands in for the program's table until it leaves its scope, and the tests build a new
 * screen after each change of table before comparing what it shows.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>

#include <QCoroTask>

#include "operations/client_offers.h"
#include "screens/dashboard/dashboard_fixture.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/dashboard/module_section.h"
#include "screens/dashboard/module_tile.h"
#include "screens/dashboard/modules_grid.h"
#include "screens/search/search_screen.h"
#include "screens/shell/app_sidebar.h"
#include "screens/shell/home_shell.h"
#include "screens/shell/orvo_nav_bar.h"
#include "screens/shell/sidebar_model.h"
#include "server/orvo_server.h"
#include "services/navigation_table.h"
#include "support/office_login.h"

// What the sidebar, the module grid, search and the briefing offer on a client logged in to
// the real office server of this process: each reads the table of client offers, so a key the
// table hides there is never offered. Each test runs with the program's table, then with one
// that hides more, to see the reader follow the table rather than a rule of its own.
class ClientOffersReadersTest : public DashboardFixture {
protected:
    using V = ClientOffers::Verdict;

    // The login comes before the state is created, so the load runs as a client. The check on
    // isClient() stops the test early, as the table's client column would otherwise not be what is
    // tested.
    void SetUp() override
    {
        DashboardFixture::SetUp();
        ASSERT_TRUE(logInToOffice(QStringLiteral("ofis"), QStringLiteral("patron")));
        ASSERT_TRUE(ClientOffers::isClient());
        state = std::make_unique<AppState>();
        // Blocks until the coroutine has finished while events are still processed, so the tests
        // start with loaded data.
        QCoro::waitFor(state->load());
    }
    void TearDown() override
    {
        // The server is one instance for the whole process; left running, it would reach into the
        // next test.
        OrvoServer::instance().stop();
        DashboardFixture::TearDown();
    }

    // The ids the table hides on a client.
    static QSet<QString> hiddenKeys()
    {
        QSet<QString> hidden;
        for (const ClientOffers::Entry& entry : ClientOffers::table()) {
            // Entries that are readOnly are left out, because such a destination is still listed.
            if (entry.onClient == V::hidden) {
                hidden.insert(entry.key);
            }
        }
        return hidden;
    }
    // Serves as the full set, before the table takes anything away; the expected sidebars are
    // worked out from it by subtraction.
    static QSet<QString> destinationIds()
    {
        QSet<QString> ids;
        for (const SidebarGroup& group : NavigationTable::sidebarGroups(true, true)) {
            for (const SidebarDestination& destination : group.destinations) {
                ids.insert(destination.id);
            }
        }
        return ids;
    }
    static QSet<QString> sidebarIds(HomeShell* shell)
    {
        QSet<QString> ids;
        SidebarModel* model = shell->findChild<AppSidebar*>()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString id = model->index(row).data(SidebarModel::IdRole).toString();
            // Rows without an id are skipped, or an empty string would end up in the set and spoil
            // the comparison.
            if (!id.isEmpty()) {
                ids.insert(id);
            }
        }
        return ids;
    }
    // A list rather than a set, so the order of the tiles and any repeated label count in the
    // comparison.
    static QStringList tileLabels(ModulesGrid* grid)
    {
        QStringList labels;
        for (ModuleSection* section : grid->sections()) {
            for (ModuleTile* tile : section->tiles()) {
                labels.append(tile->label());
            }
        }
        return labels;
    }
    ModulesGrid* openGrid()
    {
        auto* screen = new DashboardScreen(*state);
        screen->setHideModules(false);
        show(screen, 700);
        // EXPECT_TRUE, since ASSERT_TRUE cannot be used in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitFor([screen] { return !screen->isLoading(); }));
        return screen->modulesGrid();
    }
};

TEST_F(ClientOffersReadersTest, TheSidebarListsNoDestinationTheTableHides)
{
    auto shellFor = [this] {
        auto* shell = new HomeShell(ShellContext{[this] { return state->employees(); }, nullptr});
        show(shell, 1200);
        return shell;
    };
    HomeShell* shell = shellFor();
    // The owner's login sees every destination the table does not hide.
    EXPECT_EQ(sidebarIds(shell), destinationIds() - hiddenKeys());

    // Replaces the program's table rather than adding to it, and lasts to the end of the test. The
    // readOnly entry shows that only a hidden verdict removes a destination.
    const ClientOffers::ScopedTable table({{QStringLiteral("ajanda"), V::hidden, {}},
                                           {QStringLiteral("kasa"), V::hidden, {}},
                                           {QStringLiteral("teklif"), V::readOnly, {}}});
    shell = shellFor();
    const QSet<QString> listed = sidebarIds(shell);
    EXPECT_FALSE(listed.contains(QStringLiteral("ajanda")));
    EXPECT_FALSE(listed.contains(QStringLiteral("kasa")));
    EXPECT_TRUE(listed.contains(QStringLiteral("teklif")));
    // Two of the three entries are hidden, so exactly two ids are missing from the full set.
    EXPECT_EQ(listed.size(), destinationIds().size() - 2);
    // A group whose destinations are all hidden must go as well, leaving no heading with nothing
    // under it.
    for (const SidebarGroup& group : shell->sidebarGroups()) {
        EXPECT_FALSE(group.destinations.isEmpty()) << group.title.toStdString();
    }

    // Narrow, the bottom bar has no "Kasa" either.
    window.resize(600, 760);
    root->resize(window.size());
    // The bar is looked up only after the narrow layout has created it.
    ASSERT_TRUE(QTest::qWaitFor([shell] { return shell->findChild<OrvoNavBar*>() != nullptr; }));
    QStringList labels;
    for (const OrvoNavItem& item : shell->findChild<OrvoNavBar*>()->items()) {
        labels.append(item.label);
    }
    EXPECT_EQ(labels, (QStringList{"Pano", "Belgeler", "Kişiler", "Puantaj"}));
}

TEST_F(ClientOffersReadersTest, TheModuleGridHasNoTileForADestinationTheTableHides)
{
    // The program's table keeps the current accounts on the machine they live on.
    const QStringList offered = tileLabels(openGrid());
    EXPECT_FALSE(offered.contains(QStringLiteral("Cari")));
    EXPECT_TRUE(offered.contains(QStringLiteral("Yedek")));

    QStringList all;
    {
        // The inner braces end this empty table before the next one is set, while `all` keeps the
        // full list of tiles.
        const ClientOffers::ScopedTable table({});
        all = tileLabels(openGrid());
    }
    EXPECT_TRUE(all.contains(QStringLiteral("Cari")));
    // A tile's label need not match its key: hiding "ayarlar" takes away the tile "Yedek". "proje"
    // is readOnly and keeps its tiles.
    const ClientOffers::ScopedTable table({{QStringLiteral("cari"), V::hidden, {}},
                                           {QStringLiteral("ayarlar"), V::hidden, {}},
                                           {QStringLiteral("proje"), V::readOnly, {}}});
    QStringList expected = all;
    expected.removeAll(QStringLiteral("Cari"));
    expected.removeAll(QStringLiteral("Yedek"));
    // Comparing with the full list minus two labels also proves that the other tiles kept their
    // places.
    EXPECT_EQ(tileLabels(openGrid()), expected);
}

TEST_F(ClientOffersReadersTest, SearchListsNoRecordTheTableHides)
{
    // One record of each kind shares the word "Merkez", so a single query can find all three and a
    // missing kind is due to the table.
    DatabaseHelper& db = DatabaseHelper::instance();
    db.cash().insertCashBook(CashBook(QStringLiteral("Merkez Kasa")));
    db.persons().insertEmployee(Employee(QStringLiteral("Merkez Yapı"), QStringLiteral("musteri")));
    db.service().insertVehicle(Vehicle(QStringLiteral("Merkez Kamyon")));
    // Loaded again because these records were added after SetUp had loaded the state.
    QCoro::waitFor(state->load());
    // The kinds of the results, in their order.
    auto search = [this] {
        auto* screen = new SearchScreen(*state);
        show(screen);
        // Both loads must be over before the text is typed, or the results could lack records that
        // had not arrived yet.
        EXPECT_TRUE(
            QTest::qWaitFor([screen] { return screen->isLoaded() && screen->othersLoaded(); }));
        screen->field()->setText(QStringLiteral("Merkez"));
        EXPECT_TRUE(QTest::qWaitFor([screen] { return !screen->isSearching(); }));
        QList<GlobalSearchKind> kinds;
        for (const GlobalSearchResult& result : screen->otherResults()) {
            kinds.append(result.kind);
        }
        return kinds;
    };
    using K = GlobalSearchKind;
    // This machine's records and the accounts are hidden on a client; its own fleet is not.
    EXPECT_EQ(search(), QList<K>{K::filo});

    {
        const ClientOffers::ScopedTable table({});
        EXPECT_EQ(search(), (QList<K>{K::cari, K::kasa, K::filo}));
    }
    {
        const ClientOffers::ScopedTable table({{QStringLiteral("cari.hesap"), V::hidden, {}}});
        // Only the account goes; the cash book and the vehicle do not depend on its key.
        EXPECT_EQ(search(), (QList<K>{K::kasa, K::filo}));
    }
    // The account and the vehicle have keys of their own here, which leaves the cash book to
    // "arama.yerelKayitlar".
    const ClientOffers::ScopedTable table({{QStringLiteral("arama.yerelKayitlar"), V::hidden, {}},
                                           {QStringLiteral("cari.hesap"), V::hidden, {}},
                                           {QStringLiteral("filo"), V::hidden, {}}});
    EXPECT_TRUE(search().isEmpty());
}

TEST_F(ClientOffersReadersTest, TheBriefingHasNoSolveForADestinationTheTableHides)
{
    Vehicle truck;
    truck.name = QStringLiteral("Kamyon");
    // 86400000 ms is one day, so the inspection ran out yesterday; the task below is two days
    // late. Both give the briefing a line to solve.
    truck.inspectionExpiry = Clock::nowMs() - 86400000;
    DatabaseHelper::instance().service().insertVehicle(truck);
    TaskItem late;
    late.title = QStringLiteral("Gecikmiş iş");
    late.due = Clock::nowMs() - 2 * 86400000;
    DatabaseHelper::instance().tasks().insertTask(late);

    auto open = [this] {
        auto* card = new TodayBriefingCard(*state);
        show(card);
        EXPECT_TRUE(loaded(card));
        return card;
    };
    TodayBriefingCard* card = open();
    for (const BriefingItem& item : card->items()) {
        // Items whose target belongs to no sidebar destination have no key to look up and are
        // passed over.
        if (const auto id = TodayBriefingCard::sidebarIdFor(item.target)) {
            EXPECT_TRUE(ClientOffers::offers(*id)) << id->toStdString();
        }
    }
    // Both buttons are present under the program's table, so the one missing further down is the
    // work of the scoped table.
    EXPECT_NE(solveOf(card, QStringLiteral("araç")), nullptr);
    EXPECT_NE(solveOf(card, QStringLiteral("görev gecikti")), nullptr);

    const ClientOffers::ScopedTable table({{QStringLiteral("filo"), V::hidden, {}}});
    card = open();
    EXPECT_EQ(solveOf(card, QStringLiteral("araç")), nullptr);
    EXPECT_NE(solveOf(card, QStringLiteral("görev gecikti")), nullptr);
    // Nor does a tap on the line open the hidden page.
    const int pages = root->depth();
    // The target is "araclar" while the hidden key is "filo", so the card has to translate before
    // it asks the table. An unchanged depth means no page was pushed.
    card->navigate(QStringLiteral("araclar"));
    EXPECT_EQ(root->depth(), pages);
}
