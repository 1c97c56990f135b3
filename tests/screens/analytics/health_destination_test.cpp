#include <QLabel>
#include <QTest>

#include <QCoroTask>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "screens/analytics/business_health_screen.h"
#include "support/office_login.h"
#include "support/shell_test_environment.h"
#include "utils/clock.h"

// The health score reached from the sidebar, alone and on a client of the office server of
// this process: on a client this machine's account balances and the risk families that would
// join local rows to the office's ids stay out of the score, as on the KPI panel and risk center.
class HealthDestinationTest : public ShellTestEnvironment,
                              public ::testing::WithParamInterface<bool> {};

TEST_P(HealthDestinationTest, TheSidebarOpensTheScoreWithTheClientTablesScope)
{
    DatabaseHelper& db = DatabaseHelper::instance();
    const Employee customer = db.persons().insertEmployee(
        Employee(QStringLiteral("Nur Ticaret"), QStringLiteral("musteri")));
    CariHareket debt(*customer.id, CariHareketTuru::borc, 10000, {});
    debt.ts = Clock::nowMs() - 20 * 86400000LL;
    debt.dueDate = Clock::nowMs() - 5 * 86400000LL;
    db.cari().insertCariHareket(debt);
    const bool client = GetParam();
    if (client) {
        ASSERT_TRUE(logInToOffice(QStringLiteral("ofis"), QStringLiteral("patron")));
    }
    EXPECT_TRUE(ClientOffers::offers(QStringLiteral("saglikskoru")));
    openShell();
    QCoro::waitFor(state->load());

    ASSERT_TRUE(SidebarBridge::tryNavigate(QStringLiteral("saglikskoru")));
    auto* screen = qobject_cast<BusinessHealthScreen*>(shell->innerStack()->top());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->title(), QStringLiteral("İşletme Sağlık Skoru"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->score().has_value(); }, 10000));
    const HealthFactor& collection = screen->score()->factors.at(1);
    if (client) {
        EXPECT_EQ(collection.score, 100);
        EXPECT_EQ(collection.explanation, QStringLiteral("Gecikmiş alacak yok"));
    } else {
        EXPECT_EQ(collection.score, 0);
        EXPECT_EQ(collection.explanation, QStringLiteral("1 carinin tahsilatı gecikti"));
    }
}

INSTANTIATE_TEST_SUITE_P(AloneAndOnAClient, HealthDestinationTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Client") : std::string("Alone");
                         });
