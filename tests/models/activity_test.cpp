/*
 * Checks how an Activity fills missing columns, takes its timestamp and survives a trip through
 * its map.
 */
#include <gtest/gtest.h>

#include "models/activity.h"
#include "support/fake_clock.h"

TEST(Activity, RowWithoutActorReadsAsTheOwner)
{
    const Activity a =
        readRecord<Activity>(QVariantMap{{"id", 1}, {"ts", 42}, {"action", "İçe aktarma"}});
    EXPECT_EQ(a.actor, QStringLiteral("Sahip"));
    EXPECT_EQ(a.detail, QString());
    EXPECT_EQ(a.ts, 42);
}

TEST(Activity, ConstructorStampsNowAndMapReadsBack)
{
    FakeClock clock(1700000000123);
    const Activity a(QStringLiteral("Çöpe taşındı"), QStringLiteral("ayse (Şef)"));
    EXPECT_EQ(a.ts, 1700000000123);
    const RecordMap m = a.toMap();
    EXPECT_EQ(readRecord<Activity>(m), a);
    // An explicit ts wins even while the fake clock is in place; the clock supplies it only when
    // none is given.
    EXPECT_EQ(Activity(QStringLiteral("x"), QStringLiteral("Sahip"), {}, 7).ts, 7);
}
