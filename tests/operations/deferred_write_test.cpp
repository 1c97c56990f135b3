#include <QTest>

#include <chrono>

#include <gtest/gtest.h>

#include <QCoroTimer>

#include "operations/deferred_write.h"
#include "support/warning_log.h"
#include "utils/app_error.h"

namespace {

QCoro::Task<> deferredWrite(bool fails, bool waits, bool* done)
{
    if (waits) {
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    }
    *done = true;
    if (fails) {
        throw StateError(QStringLiteral("Kayıt kilitli."));
    }
}

// A write that ends at once answers its caller (the undo service logs what it throws).
TEST(DeferredWriteTest, AWriteThatEndsAtOnceThrowsItsFailureToTheCaller)
{
    bool done = false;
    EXPECT_NO_THROW(DeferredWrite::run(deferredWrite(false, false, &done), QStringLiteral("x")));
    EXPECT_TRUE(done);
    try {
        DeferredWrite::run(deferredWrite(true, false, &done), QStringLiteral("x"));
        ADD_FAILURE() << "no failure reached the caller";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Kayıt kilitli."));
    }
}

// One that ends later has nobody to throw to: its failure goes to the debug log.
TEST(DeferredWriteTest, AWriteThatEndsLaterLogsItsFailure)
{
    const WarningLog log;
    bool done = false;
    EXPECT_NO_THROW(
        DeferredWrite::run(deferredWrite(true, true, &done), QStringLiteral("Malzeme silinemedi")));
    EXPECT_FALSE(done);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !log.messages().isEmpty(); }));
    EXPECT_TRUE(done);
    EXPECT_EQ(log.messages(), QStringList{QStringLiteral("Malzeme silinemedi: Kayıt kilitli.")});
}

}  // namespace
