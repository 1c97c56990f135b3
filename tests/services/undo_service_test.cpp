/*
 * Tests delayed deletion on a fake clock, so the four-second grace period passes without waiting.
 * Each test hands UndoService an action that notes its run, moves time with timers->advance(), and
 * checks what ran and which keys are still pending. The service is used through static calls and
 * keeps its pending entries between tests, so the fixture cancels leftovers at the end. Qt's log
 * output is diverted into g_log, where the tests look for the lines about failed actions.
 */
#include <QtGlobal>

#include <gtest/gtest.h>

#include "services/undo_service.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/test_environment.h"
#include "utils/app_error.h"

namespace {

// Global because a Qt message handler is a plain function pointer and cannot capture the fixture.
QStringList g_log;

void captureLog(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_log << message;
}

class UndoServiceTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        // Milliseconds since the epoch. The expected bulk key further down is derived from this
        // start value.
        clock = std::make_unique<FakeClock>(1'700'000'000'000);
        timers = &FakeTimerSource::install(clock.get());
        g_log.clear();
        previousHandler = qInstallMessageHandler(captureLog);
    }
    // The order matters: the log handler goes back first, pending deletions are cancelled while
    // the fake timers still exist, the timer source is removed before the clock it was given, and
    // the base class comes last.
    void TearDown() override
    {
        qInstallMessageHandler(previousHandler);
        for (const QString& key : UndoService::pendingKeys()) {
            // Cancelled, not flushed: the actions hold references to locals of a test body that
            // has already ended.
            UndoService::cancel(key);
        }
        TimerSource::setInstance(nullptr);
        clock.reset();
        TestEnvironment::TearDown();
    }

    std::unique_ptr<FakeClock> clock;
    FakeTimerSource* timers = nullptr;
    QtMessageHandler previousHandler = nullptr;
};

}  // namespace

TEST_F(UndoServiceTest, DeletionRunsOnlyAfterTheGracePeriod)
{
    int runs = 0;
    UndoService::scheduleDelete(QStringLiteral("cash_12"), [&] { ++runs; });
    // 3999 ms is the last moment before the deadline; the single millisecond added below reaches
    // 4000 and runs the action.
    timers->advance(3999);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(UndoService::isPending(QStringLiteral("cash_12")));
    timers->advance(1);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(UndoService::isPending(QStringLiteral("cash_12")));
    // Once the deletion has run there is nothing left to take back, so undo() reports false.
    EXPECT_FALSE(UndoService::undo(QStringLiteral("cash_12")));
    timers->advance(10'000);
    EXPECT_EQ(runs, 1);
}

TEST_F(UndoServiceTest, UndoWithinTheGracePeriodKeepsTheRecord)
{
    int runs = 0;
    UndoService::scheduleDelete(QStringLiteral("leave_3"), [&] { ++runs; });
    timers->advance(2000);
    EXPECT_TRUE(UndoService::undo(QStringLiteral("leave_3")));
    // The first undo() already removed the entry, so a second one finds nothing.
    EXPECT_FALSE(UndoService::undo(QStringLiteral("leave_3")));
    timers->advance(10'000);
    EXPECT_EQ(runs, 0);
    // Undo must also stop the timer, not just leave it to fire without effect.
    EXPECT_EQ(timers->activeCount(), 0);
}

TEST_F(UndoServiceTest, RescheduleUnderTheSameKeyRunsOnlyTheSecondActionFourSecondsLater)
{
    QStringList ran;
    UndoService::scheduleDelete(QStringLiteral("stok_5"), [&] { ran << QStringLiteral("first"); });
    timers->advance(3000);
    UndoService::scheduleDelete(QStringLiteral("stok_5"), [&] { ran << QStringLiteral("second"); });
    // This is 6999 ms after the first call, well past its deadline of 4000. Nothing has run, so
    // rescheduling replaced the first action and started a full new period.
    timers->advance(3999);
    EXPECT_TRUE(ran.isEmpty());
    timers->advance(1);
    EXPECT_EQ(ran, QStringList{QStringLiteral("second")});
}

TEST_F(UndoServiceTest, KeysAreIndependent)
{
    QStringList ran;
    UndoService::scheduleDelete(QStringLiteral("cash_1"), [&] { ran << QStringLiteral("1"); });
    UndoService::scheduleDelete(QStringLiteral("cash_2"), [&] { ran << QStringLiteral("2"); });
    EXPECT_TRUE(UndoService::undo(QStringLiteral("cash_1")));
    timers->advance(4000);
    EXPECT_EQ(ran, QStringList{QStringLiteral("2")});
}

TEST_F(UndoServiceTest, FailingActionIsLoggedWithItsKeyAndForgotten)
{
    // A StateError is logged with its type name before the message, a std::runtime_error with its
    // message alone.
    struct Case {
        std::function<void()> action;
        QString expectedLine;
    };
    const Case cases[] = {
        {[] { throw StateError(QStringLiteral("Kayıt bulunamadı")); },
         QStringLiteral(
             "UndoService: gecikmiş silme başarısız (teklif_7): StateError: Kayıt bulunamadı")},
        {[] { throw std::runtime_error("disk dolu"); },
         QStringLiteral("UndoService: gecikmiş silme başarısız (teklif_7): disk dolu")},
    };
    for (const Case& c : cases) {
        g_log.clear();
        // Both cases use the same key, so the second round also shows that a failed action leaves
        // nothing behind to block a new one.
        UndoService::scheduleDelete(QStringLiteral("teklif_7"), c.action);
        timers->advance(4000);
        EXPECT_TRUE(g_log.contains(c.expectedLine)) << c.expectedLine.toStdString();
        EXPECT_FALSE(UndoService::isPending(QStringLiteral("teklif_7")));
        EXPECT_FALSE(UndoService::undo(QStringLiteral("teklif_7")));
    }
}

TEST_F(UndoServiceTest, FlushRunsPendingDeletionsOldestFirstAndOnlyOnce)
{
    QStringList ran;
    UndoService::scheduleDelete(QStringLiteral("a_1"), [&] { ran << QStringLiteral("a"); });
    // Gives a_1 an earlier start than b_1, so that oldest first has a definite meaning.
    timers->advance(100);
    UndoService::scheduleDelete(QStringLiteral("b_1"), [&] {
        ran << QStringLiteral("b");
        // Throws after noting its run: the failure must end up in the log and not escape from
        // flushPending().
        throw StateError(QStringLiteral("x"));
    });
    UndoService::scheduleDelete(QStringLiteral("c_1"), [&] { ran << QStringLiteral("c"); });
    EXPECT_TRUE(UndoService::undo(QStringLiteral("c_1")));
    UndoService::flushPending();
    EXPECT_EQ(ran, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    EXPECT_TRUE(UndoService::pendingKeys().isEmpty());
    EXPECT_TRUE(g_log.contains(
        QStringLiteral("UndoService: gecikmiş silme başarısız (b_1): StateError: x")));
    // Goes beyond both original deadlines, to show that flushed actions are not run again by their
    // timers.
    timers->advance(10'000);
    EXPECT_EQ(ran.size(), 2);
}

TEST_F(UndoServiceTest, BulkKeysCarryThePrefixAndTheTimeAndNeverRepeat)
{
    const QString first = UndoService::bulkKey(QStringLiteral("project_"));
    const QString second = UndoService::bulkKey(QStringLiteral("project_"));
    // The clock's 1,700,000,000,000 ms times 1000 gives the 16-digit microsecond number in the
    // key.
    EXPECT_EQ(first.toStdString(), "project_bulk_1700000000000000");
    // The clock is not advanced between the two calls, so the time alone cannot be what keeps the
    // keys apart.
    EXPECT_NE(first, second);
    EXPECT_TRUE(second.startsWith(QStringLiteral("project_bulk_")));
}

TEST_F(UndoServiceTest, ActionMayScheduleAnotherDeletion)
{
    QStringList ran;
    UndoService::scheduleDelete(QStringLiteral("x_1"), [&] {
        ran << QStringLiteral("x");
        // Schedules under the key whose action is running at that moment. Forgetting the finished
        // deletion must not remove this new entry.
        UndoService::scheduleDelete(QStringLiteral("x_1"), [&] { ran << QStringLiteral("again"); });
    });
    timers->advance(4000);
    // The first 4000 ms ran only the outer action; the inner one has its own full period, ending
    // at 8000.
    EXPECT_TRUE(UndoService::isPending(QStringLiteral("x_1")));
    timers->advance(4000);
    EXPECT_EQ(ran, (QStringList{QStringLiteral("x"), QStringLiteral("again")}));
}
