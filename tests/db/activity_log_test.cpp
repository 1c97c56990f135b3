/*
 * Checks that log entries carry the right actor, time and order. The database helper asks an
 * installed callback for the actor label, and that callback reads the current local session, so
 * changing the session between two writes changes the name on the later entry. A fake clock fixes
 * the timestamps, which lets the tests compare them exactly and rely on the newest-first order.
 */
#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "models/app_user.h"
#include "services/local_session_service.h"
#include "support/fake_clock.h"
#include "support/test_environment.h"

class ActivityLogTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        // The session is one shared instance, so a profile left by an earlier test would otherwise
        // appear as the actor here; TearDown clears it again for the tests that follow.
        LocalSessionService::instance().clear();
        // As the program installs it at start.
        helper.setActorSource([] { return LocalSessionService::instance().actorLabel(); });
    }
    void TearDown() override
    {
        LocalSessionService::instance().clear();
        TestEnvironment::TearDown();
    }
    // Bound while the fixture is constructed, which is before SetUp runs and uses it.
    DatabaseHelper& helper = DatabaseHelper::instance();
};

TEST_F(ActivityLogTest, OwnerEntryHasEmptyDetailAndOwnerActor)
{
    FakeClock clock(1700000000000);
    helper.activity().logActivity(QStringLiteral("Çöpe taşındı"));
    const QList<Activity> log = helper.activity().getActivityLog();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].action, QStringLiteral("Çöpe taşındı"));
    EXPECT_EQ(log[0].detail, QString());
    EXPECT_EQ(log[0].actor, QStringLiteral("Sahip"));
    EXPECT_EQ(log[0].ts, 1700000000000);
    EXPECT_TRUE(log[0].id.has_value());
}

TEST_F(ActivityLogTest, EntriesNameTheLocalProfileAtTheTimeOfWriting)
{
    FakeClock clock(1000);
    struct Case {
        std::optional<QString> role;  // none: the owner's view
        QString actor;
    };
    const Case cases[] = {
        {QStringLiteral("sef"), QStringLiteral("ayse (Şef)")},
        {QStringLiteral("yonetici"), QStringLiteral("ayse (Patron)")},
        {QStringLiteral("personel"), QStringLiteral("ayse (Personel)")},
        {std::nullopt, QStringLiteral("Sahip")},
    };
    for (const Case& c : cases) {
        if (c.role) {
            LocalSessionService::instance().setCurrent(
                AppUser(QStringLiteral("ayse"), QStringLiteral("h"), *c.role));
        } else {
            LocalSessionService::instance().clear();
        }
        // A later time for each entry makes the one just written the first in the list.
        clock.advance(1);
        helper.activity().logActivity(QStringLiteral("Kasa geliri eklendi"),
                                      QStringLiteral("Merkez Kasa · 250.00 ₺"));
        const QList<Activity> log = helper.activity().getActivityLog();
        ASSERT_FALSE(log.isEmpty());
        EXPECT_EQ(log.first().actor, c.actor) << c.actor.toStdString();
        EXPECT_EQ(log.first().detail, QStringLiteral("Merkez Kasa · 250.00 ₺"));
    }
}

TEST_F(ActivityLogTest, ReadsTheNewest200AndClears)
{
    FakeClock clock(1700000000000);
    // Entries 0 to 249 are written one second apart. The newest 200 are therefore 249 down to 50,
    // and 49 is the first one left out.
    for (int i = 0; i < 250; ++i) {
        clock.advance(1000);
        helper.activity().logActivity(QStringLiteral("Giriş %1").arg(i));
    }
    const QList<Activity> log = helper.activity().getActivityLog();
    ASSERT_EQ(log.size(), 200);
    EXPECT_EQ(log.first().action, QStringLiteral("Giriş 249"));
    EXPECT_EQ(log.last().action, QStringLiteral("Giriş 50"));
    for (qsizetype i = 1; i < log.size(); ++i) {
        // Strictly greater is possible because no two entries share a timestamp.
        EXPECT_GT(log[i - 1].ts, log[i].ts) << i;
    }

    helper.activity().clearActivityLog();
    EXPECT_TRUE(helper.activity().getActivityLog().isEmpty());
}
