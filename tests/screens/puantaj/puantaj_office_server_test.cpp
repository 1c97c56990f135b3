/*
 * Runs an attendance page and the month summary as a client of an office server living in the same
 * process. Marks made on the page travel through the remote repository, and office() then reads
 * the shared database directly to see what arrived. Logging in comes before the AppState is built,
 * and teardown runs in the opposite direction.
 */
#include <QTest>

#include <gtest/gtest.h>

#include <QCoroTask>

#include "screens/puantaj/employee_puantaj_screen.h"
#include "screens/puantaj/puantaj_summary_screen.h"
#include "screens/settings/app_state_page_fixture.h"
#include "server/orvo_server.h"
#include "support/office_login.h"

namespace {

// The attendance pages of a client logged in to the real office server of this process; the
// office's database is this process's database.
class PuantajOfficeServerTest : public AppStatePageFixture {
protected:
    void SetUp() override
    {
        AppStatePageFixture::SetUp();
        Employee worker(QStringLiteral("Ali Veli"), QStringLiteral("calisan"));
        worker.dailyWage = 1000;
        ali = db().persons().insertEmployee(worker);
        ASSERT_TRUE(logInToOffice(QStringLiteral("ofis"), QStringLiteral("patron")));
        // A fresh state, loaded after the login, reads its people through the client's repository.
        state = std::make_unique<AppState>();
        QCoro::waitFor(state->load());
    }
    void TearDown() override
    {
        // The pages were built on *state, so they are destroyed before it.
        delete stack;
        stack = nullptr;
        state.reset();
        OrvoServer::instance().stop();
        AppStatePageFixture::TearDown();
    }

    QList<AttendanceEntry> office() { return db().persons().getAttendanceMonth(2026, 3); }

    Employee ali;
};

TEST_F(PuantajOfficeServerTest, AClientsMarksLandInTheOfficeAndItsSummarySumsThem)
{
    ASSERT_TRUE(DataRepository::instance()->isRemote());
    auto* month = new EmployeePuantajScreen(*state, ali, QDate(2026, 3, 1));
    push(month);
    QCoro::waitFor(month->load());
    QCoro::waitFor(month->quickToggle(2));
    QCoro::waitFor(month->quickToggle(3));
    ASSERT_EQ(office().size(), 2);
    EXPECT_EQ(office().at(0).status, AttendanceStatus::tamGun);
    EXPECT_EQ(month->entries().size(), 2);

    auto* summary = new PuantajSummaryScreen(*state, QDate(2026, 3, 1));
    push(summary);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !summary->loading(); }));
    ASSERT_EQ(summary->summaries().size(), 1);
    // Two full days at a daily wage of 1000, with no advance.
    EXPECT_DOUBLE_EQ(summary->summaries().at(0).net(), 2000);

    // With the office gone the mark is refused with its reason, and nothing is kept here.
    stack->closePage(summary);
    OrvoServer::instance().stop();
    QCoro::waitFor(month->quickToggle(4));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !snack().isEmpty(); }));
    // Still days 2 and 3 only; this read needs no server.
    EXPECT_EQ(office().size(), 2);
}
}  // namespace
