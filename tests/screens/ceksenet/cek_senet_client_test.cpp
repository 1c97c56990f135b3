/*
 * Drives the shell, dashboard, cash books and search screens as a client of an office server
 * running in the same process, and checks that cheques and promissory notes cannot be reached from
 * them. SetUp writes the records straight to the database, logs in and then loads a fresh
 * AppState, which the screens read from. The absence checks are paired with something that must be
 * present, so an empty screen cannot pass for a hidden module. The search test then swaps the
 * table of offers to show that the papers follow their own entry.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <QCoroTask>

#include "operations/client_offers.h"
#include "operations/search_operations.h"
#include "screens/cash/cash_books_screen.h"
#include "screens/ceksenet/cek_senet_screen.h"
#include "screens/dashboard/dashboard_fixture.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/dashboard/module_section.h"
#include "screens/dashboard/module_tile.h"
#include "screens/dashboard/modules_grid.h"
#include "screens/search/search_screen.h"
#include "screens/shell/app_sidebar.h"
#include "screens/shell/home_shell.h"
#include "screens/shell/sidebar_model.h"
#include "server/orvo_server.h"
#include "support/office_login.h"

namespace {

// A client logged in to the real office server of this process, whose database is this one:
// papers and rules are this machine's while the persons and books are the office's, so no way
// leads to either screen there.
class CekSenetClientTest : public DashboardFixture {
protected:
    void SetUp() override
    {
        // The records go in before the login, and the state is loaded after it, so the screens
        // start from what a logged-in client reads.
        DashboardFixture::SetUp();
        DatabaseHelper& db = DatabaseHelper::instance();
        db.cash().insertCashBook(CashBook(QStringLiteral("Merkez Kasa")));
        const qint64 customer =
            *db.persons()
                 .insertEmployee(Employee(QStringLiteral("Merkez Yapı"), QStringLiteral("musteri")))
                 .id;
        // The book, the person and this paper's bank text each contain "Merkez", so one search
        // word can match all three.
        db.cari().insertCekSenet(CekSenet(CekSenetYon::alinan, CekSenetTuru::cek, customer, 500,
                                          Clock::nowMs(), QStringLiteral("Merkez Bankası"), {}));
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(logInToOffice(QStringLiteral("ofis"), QStringLiteral("patron")));
        ASSERT_TRUE(ClientOffers::isClient());
        state = std::make_unique<AppState>();
        QCoro::waitFor(state->load());
    }
    void TearDown() override
    {
        // The server stops before the base fixture is torn down, while what the base set up is
        // still there.
        OrvoServer::instance().stop();
        DashboardFixture::TearDown();
    }

    // Shows a new search screen, waits until its records are loaded, types the text and returns
    // the results other than persons once the search has settled. The waits use EXPECT because
    // ASSERT cannot be used in a function that returns a value.
    QList<GlobalSearchResult> search(const QString& text)
    {
        auto* screen = new SearchScreen(*state);
        show(screen);
        EXPECT_TRUE(
            QTest::qWaitFor([screen] { return screen->isLoaded() && screen->othersLoaded(); }));
        screen->field()->setText(text);
        EXPECT_TRUE(QTest::qWaitFor([screen] { return !screen->isSearching(); }));
        return screen->otherResults();
    }
};

TEST_F(CekSenetClientTest, NoSidebarTileOrButtonLeadsToThePapersOrTheRules)
{
    auto* shell = new HomeShell(ShellContext{[this] { return state->employees(); }, nullptr});
    show(shell, 1200);
    SidebarModel* sidebar = shell->findChild<AppSidebar*>()->model();
    QStringList ids;
    for (int row = 0; row < sidebar->rowCount(); ++row) {
        ids.append(sidebar->index(row).data(SidebarModel::IdRole).toString());
    }
    // "kasa" proves the sidebar was filled; without it the next check would also pass on an empty
    // list.
    EXPECT_TRUE(ids.contains(QStringLiteral("kasa")));
    EXPECT_FALSE(ids.contains(QStringLiteral("ceksenet")));

    auto* dashboard = new DashboardScreen(*state);
    // The module tiles must be showing, or there would be no labels to look through.
    dashboard->setHideModules(false);
    show(dashboard, 700);
    ASSERT_TRUE(QTest::qWaitFor([dashboard] { return !dashboard->isLoading(); }));
    QStringList tiles;
    for (ModuleSection* section : dashboard->modulesGrid()->sections()) {
        for (ModuleTile* tile : section->tiles()) {
            tiles.append(tile->label());
        }
    }
    // As with "kasa" above, a tile that must be there shows that the labels were collected.
    EXPECT_TRUE(tiles.contains(QStringLiteral("Yedek")));
    EXPECT_FALSE(tiles.contains(QStringLiteral("Çek/Senet")));

    // The office's book is listed, but the rules' button stays hidden.
    auto* books = new CashBooksScreen(*state);
    show(books);
    // The one book is "Merkez Kasa" from SetUp; waiting for it means the button is judged after
    // the list has arrived.
    ASSERT_TRUE(QTest::qWaitFor([books] { return books->books().size() == 1; }));
    EXPECT_FALSE(books->findChild<QPushButton*>(QStringLiteral("recurringButton"))->isVisible());
}

TEST_F(CekSenetClientTest, SearchListsNoPaper)
{
    EXPECT_TRUE(search(QStringLiteral("Merkez")).isEmpty());
    EXPECT_TRUE(
        QCoro::waitFor(SearchOperations::otherRecords(state->employees())).cheques.isEmpty());

    // The papers follow their own row: with the other records offered, still no paper.
    {
        // This table hides the papers and nothing else for as long as the block lasts. It is gone
        // before the empty table below takes its place.
        const ClientOffers::ScopedTable table(
            {{QStringLiteral("ceksenet"), ClientOffers::Verdict::hidden, {}}});
        const QList<GlobalSearchResult> found = search(QStringLiteral("Merkez"));
        // Without a result the loop below would check nothing and still pass.
        EXPECT_FALSE(found.isEmpty());
        for (const GlobalSearchResult& result : found) {
            EXPECT_NE(result.kind, GlobalSearchKind::ceksenet);
        }
        EXPECT_TRUE(
            QCoro::waitFor(SearchOperations::otherRecords(state->employees())).cheques.isEmpty());
    }
    // Offered, the paper is listed and opens its screen.
    const ClientOffers::ScopedTable table({});
    // SetUp stored one paper, so a count of 1 also rules out the same paper being listed twice.
    int papers = 0;
    for (const GlobalSearchResult& result : search(QStringLiteral("Merkez"))) {
        papers += result.kind == GlobalSearchKind::ceksenet ? 1 : 0;
    }
    EXPECT_EQ(papers, 1);
}

}  // namespace
