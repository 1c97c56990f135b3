/*
 * Opens the cash crisis view and the cash whereabouts view through sidebar navigation and checks
 * that both read the 640 booked in the local database. The one test runs twice, first without a
 * login and then logged in to the office server, and expects the same figures each time. The shell
 * has to exist before navigation, because the opened page is taken from the top of its inner
 * stack.
 */
#include <QTest>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "screens/nakit/nakit_kriz_screen.h"
#include "screens/nakit/para_nerede_screen.h"
#include "support/office_login.h"
#include "support/shell_test_environment.h"

// The two cash views reached from the sidebar, alone and on a client of the office server of
// this process, where they still read this machine's books.
class NakitDestinationsTest : public ShellTestEnvironment,
                              public ::testing::WithParamInterface<bool> {};

TEST_P(NakitDestinationsTest, TheSidebarOpensBothViewsOverThisMachinesBooks)
{
    CashBook merkez(QStringLiteral("Merkez Kasa"));
    // The book is inserted first, as the entry needs its id. This single incoming 640 is the whole
    // balance both views must show.
    DatabaseHelper::instance().cash().insertCash(
        CashEntry(DatabaseHelper::instance().cash().insertCashBook(merkez), 640, true, {}));
    if (GetParam()) {
        ASSERT_TRUE(logInToOffice(QStringLiteral("ofis"), QStringLiteral("patron")));
    }
    EXPECT_TRUE(ClientOffers::offers(QStringLiteral("nakitkriz")));
    EXPECT_TRUE(ClientOffers::offers(QStringLiteral("paranerede")));
    // Created before the shell, which is handed only a raw pointer to it.
    state = std::make_unique<AppState>();
    shell = new HomeShell(ShellContext{[] { return QList<Employee>(); }, state.get()});
    root->push(shell);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    ASSERT_TRUE(SidebarBridge::tryNavigate(QStringLiteral("nakitkriz")));
    auto* kriz = qobject_cast<NakitKrizScreen*>(shell->innerStack()->top());
    ASSERT_NE(kriz, nullptr);
    EXPECT_EQ(kriz->title(), QStringLiteral("Nakit Kriz Erken Uyarısı"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !kriz->isLoading(); }));
    // Checked fatally because the next line dereferences the result.
    ASSERT_TRUE(kriz->result());
    EXPECT_DOUBLE_EQ(kriz->result()->startBalance, 640);

    ASSERT_TRUE(SidebarBridge::tryNavigate(QStringLiteral("paranerede")));
    auto* para = qobject_cast<ParaNeredeScreen*>(shell->innerStack()->top());
    ASSERT_NE(para, nullptr);
    EXPECT_EQ(para->title(), QStringLiteral("Para Nerede?"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !para->isLoading(); }));
    ASSERT_TRUE(para->snapshot());
    EXPECT_DOUBLE_EQ(para->snapshot()->cashTotal, 640);
}

INSTANTIATE_TEST_SUITE_P(AloneAndOnAClient, NakitDestinationsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             // Gives the two runs readable name endings in place of 0 and 1.
                             return info.param ? std::string("Client") : std::string("Alone");
                         });
