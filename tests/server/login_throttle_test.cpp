#include <gtest/gtest.h>

#include "server/login_throttle.h"

namespace {

using Kind = LoginThrottle::Admission::Kind;
using Outcome = LoginThrottle::Outcome;

const QString kAli = QStringLiteral("192.168.1.20");
const QString kVeli = QStringLiteral("192.168.1.21");

// Fails `count` attempts of `sender` in a row, each at the moment its gap has passed; yields
// the time of the last failure.
qint64 failInARow(LoginThrottle& throttle, const QString& sender, int count, qint64 nowMs)
{
    for (int i = 0; i < count; ++i) {
        nowMs += LoginThrottle::gapAfter(i);
        const LoginThrottle::Admission admission = throttle.admit(sender, nowMs);
        EXPECT_EQ(admission.kind, Kind::now) << i;
        throttle.finish(sender, Outcome::failed, nowMs);
    }
    return nowMs;
}

}  // namespace

TEST(LoginThrottle, GapGrowsWithFailuresUpToOneMinute)
{
    const std::pair<int, qint64> cases[] = {{0, 0},     {1, 250},   {2, 500},   {3, 1000},
                                            {8, 32000}, {9, 60000}, {50, 60000}};
    for (const auto& [failures, gap] : cases) {
        EXPECT_EQ(LoginThrottle::gapAfter(failures), gap) << failures;
    }
}

TEST(LoginThrottle, ShortGapsAreWaitedOutLongOnesAreRefusedWithTheirTime)
{
    struct Case {
        int failures;
        qint64 after;  // ms after the last failure
        Kind kind;
        qint64 waitMs;
    };
    const Case cases[] = {
        {0, 0, Kind::now, 0},         {1, 0, Kind::after, 250},      {1, 100, Kind::after, 150},
        {1, 250, Kind::now, 0},       {4, 0, Kind::after, 2000},     {5, 0, Kind::refused, 4000},
        {5, 3000, Kind::after, 1000}, {30, 0, Kind::refused, 60000}, {30, 60000, Kind::now, 0},
    };
    for (const Case& c : cases) {
        LoginThrottle throttle;
        const qint64 last = failInARow(throttle, kAli, c.failures, 0);
        const LoginThrottle::Admission admission = throttle.admit(kAli, last + c.after);
        EXPECT_EQ(admission.kind, c.kind) << c.failures << " failures, " << c.after << " ms";
        EXPECT_EQ(admission.waitMs, c.waitMs) << c.failures << " failures, " << c.after << " ms";
    }
}

TEST(LoginThrottle, OneAttemptOfASenderAtATimeAndOtherSendersAreNeverHeld)
{
    LoginThrottle throttle;
    const qint64 last = failInARow(throttle, kAli, 30, 0);
    // A burst of the same sender: the first takes its turn, the rest are answered at once.
    EXPECT_EQ(throttle.admit(kAli, last + 60000).kind, Kind::now);
    for (int i = 0; i < 20; ++i) {
        const LoginThrottle::Admission burst = throttle.admit(kAli, last + 60000);
        EXPECT_EQ(burst.kind, Kind::refused);
        EXPECT_LE(burst.waitMs, LoginThrottle::kLongestGapMs);
    }
    // Another sender, at the same moment, is not slowed by any of it.
    EXPECT_EQ(throttle.admit(kVeli, last + 60000).kind, Kind::now);
    throttle.finish(kVeli, Outcome::succeeded, last + 60000);
    // A success clears the sender's failures.
    throttle.finish(kAli, Outcome::succeeded, last + 60000);
    EXPECT_EQ(throttle.admit(kAli, last + 60001).kind, Kind::now);
}

TEST(LoginThrottle, AnAbandonedAttemptCountsForNothing)
{
    LoginThrottle throttle;
    const qint64 last = failInARow(throttle, kAli, 2, 0);
    for (int i = 0; i < 10; ++i) {
        const LoginThrottle::Admission held = throttle.admit(kAli, last);
        ASSERT_EQ(held.kind, Kind::after);
        throttle.finish(kAli, Outcome::abandoned, last);
    }
    EXPECT_EQ(throttle.admit(kAli, last).waitMs, LoginThrottle::gapAfter(2));
}

TEST(LoginThrottle, FailuresAreForgottenAfterAnHour)
{
    LoginThrottle throttle;
    const qint64 last = failInARow(throttle, kAli, 20, 0);
    EXPECT_EQ(throttle.admit(kAli, last + 1000).kind, Kind::refused);
    // An hour after its last try the sender starts afresh: one failure gives the first gap.
    const qint64 later = last + 1000 + LoginThrottle::kForgetAfterMs + 1;
    EXPECT_EQ(throttle.admit(kAli, later).kind, Kind::now);
    throttle.finish(kAli, Outcome::failed, later);
    EXPECT_EQ(throttle.admit(kAli, later).waitMs, LoginThrottle::gapAfter(1));
}

TEST(LoginThrottle, TheTableOfSendersStaysBounded)
{
    LoginThrottle throttle;
    for (int i = 0; i < 3 * LoginThrottle::kMostSenders; ++i) {
        const QString sender = QStringLiteral("10.0.%1.%2").arg(i / 250).arg(i % 250);
        throttle.admit(sender, i);
        throttle.finish(sender, Outcome::failed, i);
        ASSERT_LE(throttle.trackedSenders(), LoginThrottle::kMostSenders);
    }
    // The latest senders are still held to their gap.
    const qint64 last = 3 * LoginThrottle::kMostSenders - 1;
    EXPECT_EQ(
        throttle.admit(QStringLiteral("10.0.%1.%2").arg(last / 250).arg(last % 250), last).kind,
        Kind::after);
}

TEST(LoginThrottle, NamesWithoutAnAccountShareOneRate)
{
    LoginThrottle throttle;
    int granted = 0;
    for (int i = 0; i < 100; ++i) {
        granted += throttle.takeUnknownCheck(1000) ? 1 : 0;
    }
    EXPECT_EQ(granted, LoginThrottle::kUnknownBurst);
    // One second later as many as the rate allows.
    granted = 0;
    for (int i = 0; i < 100; ++i) {
        granted += throttle.takeUnknownCheck(2000) ? 1 : 0;
    }
    EXPECT_EQ(granted, LoginThrottle::kUnknownBurst);
    granted = 0;
    for (int ms = 2000; ms < 3000; ms += 10) {
        granted += throttle.takeUnknownCheck(ms + 10) ? 1 : 0;
    }
    EXPECT_EQ(granted, LoginThrottle::kUnknownPerSecond);
}
