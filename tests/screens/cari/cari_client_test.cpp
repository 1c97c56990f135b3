#include <QToolButton>

#include <QCoroTask>

#include <gtest/gtest.h>

#include "operations/client_offers.h"
#include "screens/cari/cari_list_screen.h"
#include "screens/dashboard/dashboard_fixture.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/dashboard/module_section.h"
#include "screens/dashboard/module_tile.h"
#include "screens/dashboard/modules_grid.h"
#include "screens/shell/destination_pages.h"
#include "screens/shell/home_shell.h"
#include "server/orvo_server.h"
#include "services/navigation_table.h"
#include "support/office_login.h"
#include "widgets/destination_placeholder.h"

namespace {

// A client logged in to the real office server of this process: the current accounts live on
// each machine, so neither the sidebar, the command palette, a link by id, the module grid nor
// the briefing leads into the list, its aging report or its import.
class CariClientTest : public DashboardFixture {
protected:
    void SetUp() override
    {
        DashboardFixture::SetUp();
        // An overdue debt, which on the office machine is a briefing item leading to the list.
        const Employee nur = DatabaseHelper::instance().persons().insertEmployee(
            Employee(QStringLiteral("Nur Ticaret"), QStringLiteral("musteri")));
        CariHareket debt(*nur.id, CariHareketTuru::borc, 500, QString());
        debt.dueDate = Clock::nowMs() - 10 * 86'400'000LL;
        DatabaseHelper::instance().cari().insertCariHareket(debt);
        ASSERT_TRUE(logInToOffice(QStringLiteral("ofis"), QStringLiteral("patron")));
        ASSERT_TRUE(ClientOffers::isClient());
        QCoro::waitFor(state->load());
    }
    void TearDown() override
    {
        OrvoServer::instance().stop();
        DashboardFixture::TearDown();
    }
};

TEST_F(CariClientTest, NoWayLeadsIntoTheListTheReportOrTheImport)
{
    auto* shell = new HomeShell(ShellContext{[this] { return state->employees(); }, nullptr});
    show(shell, 1280);
    for (const SidebarGroup& group : shell->sidebarGroups()) {
        for (const SidebarDestination& destination : group.destinations) {
            EXPECT_NE(destination.id, QStringLiteral("cari"));
        }
    }
    // Neither by the command palette nor by a link naming its id.
    EXPECT_FALSE(shell->bridgeNavigate(QStringLiteral("cari")));

    const std::optional<SidebarDestination> cari =
        NavigationTable::find(NavigationTable::sidebarGroups(true, true), QStringLiteral("cari"));
    ASSERT_TRUE(cari.has_value());
    QWidget* page = DestinationPages::build(*cari, state.get());
    EXPECT_EQ(qobject_cast<CariListScreen*>(page), nullptr);
    EXPECT_NE(qobject_cast<DestinationPlaceholder*>(page), nullptr);
    delete page;

    // Were the list reached anyway, it would offer neither the report nor the import.
    auto* list = new CariListScreen(*state);
    show(list, 1280);
    EXPECT_FALSE(findIn<QToolButton>(list, "cariAgingAction")->isVisible());
    EXPECT_FALSE(findIn<QToolButton>(list, "cariImportAction")->isVisible());
}

TEST_F(CariClientTest, TheDashboardHasNoCariTileNorASolveForOverdueAccounts)
{
    auto* screen = new DashboardScreen(*state);
    screen->setHideModules(false);
    show(screen, 1280);
    ASSERT_TRUE(QTest::qWaitFor([screen] { return !screen->isLoading(); }));
    for (ModuleSection* section : screen->modulesGrid()->sections()) {
        for (ModuleTile* tile : section->tiles()) {
            EXPECT_NE(tile->label(), QStringLiteral("Cari"));
        }
    }
    auto* card = new TodayBriefingCard(*state);
    show(card, 1280);
    ASSERT_TRUE(loaded(card));
    // The overdue accounts are told, with nothing to open.
    EXPECT_TRUE(texts(card, "briefingTileTitle")
                    .join(QLatin1Char('|'))
                    .contains(QStringLiteral("cari hesapta vadesi geçmiş borç var")));
    EXPECT_EQ(solveOf(card, QStringLiteral("cari hesapta")), nullptr);
}

}  // namespace
