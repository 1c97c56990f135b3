/*
 * Checks who the LocalSessionService says is acting and which modules that person may open. The
 * service is one shared instance, so the fixture clears it around each test; a test then sets a
 * user and reads the label, the restriction and the module access back. Without a user the session
 * stands for the owner, who may open the modules asked about.
 */
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "models/app_user.h"
#include "services/local_session_service.h"

namespace {

// The PIN is hashed together with the name, and no test here signs in with it. Leaving out the
// department gives a user with none.
AppUser user(const QString& name, const QString& role, std::optional<QString> department = {})
{
    return AppUser(name, AppUser::hashPin(name, QStringLiteral("1234")), role, std::nullopt,
                   std::move(department));
}

class LocalSession : public ::testing::Test {
protected:
    // Cleared before as well as after, since the instance outlives the fixture and may hold a user
    // set elsewhere in the same process.
    void SetUp() override { LocalSessionService::instance().clear(); }
    void TearDown() override { LocalSessionService::instance().clear(); }
    LocalSessionService& session = LocalSessionService::instance();
};

}  // namespace

TEST_F(LocalSession, OwnerViewWithoutAUser)
{
    EXPECT_FALSE(session.current().has_value());
    EXPECT_EQ(session.actorLabel(), QStringLiteral("Sahip"));
    EXPECT_FALSE(session.isRestricted());
    for (const char* module : {"kasa", "teklif", "puantaj", "risk"}) {
        EXPECT_TRUE(session.canAccessModule(QString::fromLatin1(module))) << module;
    }
}

// Two roles, yonetici and patron, share one label and are unrestricted. A role the service does
// not know falls back to the label Personel and is restricted, so a misspelt role gives less
// access, not more.
TEST_F(LocalSession, ActorAndRestrictionOfAProfile)
{
    struct Case {
        QString role;
        QString actor;
        bool restricted;
    };
    const Case cases[] = {
        {"sef", "ayse (Şef)", true},
        {"yonetici", "ayse (Patron)", false},
        {"patron", "ayse (Patron)", false},
        {"proje_muduru", "ayse (Proje Müdürü)", true},
        {"bilinmeyen", "ayse (Personel)", true},
    };
    for (const Case& c : cases) {
        // Replaces the user of the round before; no clear is needed in between.
        session.setCurrent(user(QStringLiteral("ayse"), c.role));
        EXPECT_EQ(session.actorLabel(), c.actor) << c.role.toStdString();
        EXPECT_EQ(session.isRestricted(), c.restricted) << c.role.toStdString();
    }
}

TEST_F(LocalSession, DepartmentDecidesTheModulesOfStaff)
{
    session.setCurrent(
        user(QStringLiteral("can"), QStringLiteral("personel"), QStringLiteral("muhasebe")));
    EXPECT_TRUE(session.canAccessModule(QStringLiteral("kasa")));
    EXPECT_TRUE(session.canAccessModule(QStringLiteral("satis")));
    EXPECT_FALSE(session.canAccessModule(QStringLiteral("puantaj")));
    EXPECT_FALSE(session.canAccessModule(QStringLiteral("teklif")));

    // The manager has no department, yet opens the module just refused to the accountant: the role
    // is enough here.
    session.setCurrent(user(QStringLiteral("eski"), QStringLiteral("yonetici")));
    EXPECT_TRUE(session.canAccessModule(QStringLiteral("teklif")));
}

TEST_F(LocalSession, ChangesNotifyAndTheHeldCopyStaysAsChosen)
{
    // Made after the fixture's clear, so the count starts at zero and holds just this test's
    // changes.
    QSignalSpy spy(&session, &LocalSessionService::changed);
    AppUser chosen = user(QStringLiteral("mert"), QStringLiteral("sef"));
    session.setCurrent(chosen);
    EXPECT_EQ(spy.count(), 1);
    // Edits the caller's object after it was handed over; the label below still shows the old name
    // and role, so the session keeps a copy of its own.
    chosen.role = QStringLiteral("patron");
    chosen.username = QStringLiteral("baska");
    EXPECT_EQ(session.actorLabel(), QStringLiteral("mert (Şef)"));
    session.clear();
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(session.actorLabel(), QStringLiteral("Sahip"));
}
