/*
 * Checks how an entered code changes whose view the program shows, and who may see the
 * administration pages. The current profile lives in the LocalSessionService singleton, where no
 * current user means the owner's view; the fixture clears it before and after each test. Accounts
 * go into the database first, then the page is opened and a code is typed or the return button
 * pressed. Results are read from the session, the activity log and the error label. Three
 * parameterised suites cover unsuccessful codes, the ways back to the owner's view and the
 * visibility of pages.
 */
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "db/database_helper.h"
#include "models/user_role.h"
#include "screens/settings/local_profile_screen.h"
#include "screens/settings/network_settings_screen.h"
#include "screens/settings/server_users_screen.h"
#include "screens/settings/settings_page_fixture.h"
#include "services/app_lock_service.h"
#include "services/local_session_service.h"
#include "support/modal_driver.h"
#include "utils/friendly_error.h"

namespace {

const QString kAction = QStringLiteral("Yerel profil değiştirildi");

class LocalProfileScreenTest : public SettingsPageFixture {
protected:
    void SetUp() override
    {
        SettingsPageFixture::SetUp();
        // The session is shared by the whole process, so a profile left by an earlier test would
        // otherwise decide the starting view.
        LocalSessionService::instance().clear();
        // As the program names the actor of every log line.
        DatabaseHelper::instance().setActorSource(
            [] { return LocalSessionService::instance().actorLabel(); });
    }
    void TearDown() override
    {
        LocalSessionService::instance().clear();
        SettingsPageFixture::TearDown();
    }

    // With legacy set, the PIN is stored with hashPin instead of hashPinSecure, which gives an
    // account in the older form.
    void addUser(const QString& username, const QString& pin, const QString& role,
                 bool active = true, bool legacy = false)
    {
        AppUser user(
            username,
            legacy ? AppUser::hashPin(username, pin) : AppUser::hashPinSecure(username, pin), role);
        user.active = active;
        DatabaseHelper::instance().activity().insertUser(user);
    }

    void open()
    {
        screen = new LocalProfileScreen;
        push(screen);
    }

    void typeCode(const QString& code)
    {
        auto* field = findIn<QLineEdit>(screen, "profileCodeField");
        // setText replaces what the field held, and Return submits it as a user would from the
        // keyboard.
        field->setText(code);
        QTest::keyClick(field, Qt::Key_Return);
    }

    QString error() { return findIn<QLabel>(screen, "profileError")->text(); }

    // Keeps just the profile switches, so other entries in the log do not disturb the expected
    // counts.
    QList<Activity> profileLines()
    {
        QList<Activity> lines;
        for (const Activity& line : DatabaseHelper::instance().activity().getActivityLog()) {
            if (line.action == kAction) {
                lines.append(line);
            }
        }
        return lines;
    }

    // Its turning null tells the tests that the page has closed and been deleted.
    QPointer<LocalProfileScreen> screen;
};

TEST_F(LocalProfileScreenTest, APersonelCodeSwitchesTheViewLogsTheNewActorAndClosesTheScreen)
{
    addUser(QStringLiteral("ali"), QStringLiteral("1234"), UserRole::personel);
    open();
    keepPicture("local_profile_owner.png");
    // The spaces around the code are dropped before it is compared with the stored hash.
    typeCode(QStringLiteral(" 1234 "));

    ASSERT_TRUE(LocalSessionService::instance().current().has_value());
    EXPECT_EQ(LocalSessionService::instance().current()->username, QStringLiteral("ali"));
    EXPECT_TRUE(LocalSessionService::instance().isRestricted());
    const QList<Activity> lines = profileLines();
    ASSERT_EQ(lines.size(), 1);
    // The line names ali and not the owner, so the session has to be switched before the line is
    // written.
    EXPECT_EQ(lines.at(0).actor, QStringLiteral("ali (Personel)"));
    EXPECT_EQ(lines.at(0).detail, QStringLiteral("ali (Personel) görünümüne geçildi"));
    // The page can be deleted some time after the switch, so its end is waited for and not read at
    // once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.isNull(); }));
    EXPECT_EQ(stack->depth(), 1);
}

// One rejected input: name labels the test case, code is what gets typed and error is the text
// expected beside the field.
struct CodeCase {
    const char* name;
    const char* code;
    const char* error;
};

class LocalProfileCodeTest : public LocalProfileScreenTest,
                             public ::testing::WithParamInterface<CodeCase> {};

// "ayse" sorts before "veli" and shares his code, so her inactive account decides.
TEST_P(LocalProfileCodeTest, ACodeThatGivesNoActiveAccountLeavesTheOwnerView)
{
    // Inserted in the opposite order to the one by name, so "ayse" deciding the shared code cannot
    // come from her account being the older one.
    addUser(QStringLiteral("veli"), QStringLiteral("4444"), UserRole::personel);
    addUser(QStringLiteral("ayse"), QStringLiteral("4444"), UserRole::sef, false);
    open();
    typeCode(QString::fromUtf8(GetParam().code));
    EXPECT_FALSE(LocalSessionService::instance().current().has_value());
    // A blank code is no attempt: it leaves the error empty, while 9999 matches nobody and is
    // reported.
    EXPECT_EQ(error(), QString::fromUtf8(GetParam().error));
    EXPECT_TRUE(profileLines().isEmpty());
    EXPECT_FALSE(screen.isNull());
}

INSTANTIATE_TEST_SUITE_P(Codes, LocalProfileCodeTest,
                         ::testing::Values(CodeCase{"Unknown", "9999", "Kod tanınmadı"},
                                           CodeCase{"SharedWithAnInactiveFirst", "4444",
                                                    "ayse hesabı pasif durumda"},
                                           CodeCase{"Blank", "   ", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Accounts that cannot be read give the reason beside the field, not "Kod tanınmadı".
TEST_F(LocalProfileScreenTest, AccountsThatCannotBeReadGiveTheReasonNotAnUnknownCode)
{
    addUser(QStringLiteral("ali"), QStringLiteral("1234"), UserRole::personel);
    open();
    // With the table renamed SQLite reports a missing table as SQLITE_ERROR, the code from which
    // the expected sentence is built.
    DatabaseHelper::instance().database().execute(
        QStringLiteral("ALTER TABLE app_users RENAME TO gone"));
    typeCode(QStringLiteral("1234"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return findIn<QLabel>(screen, "profileError")->isVisible(); }));
    EXPECT_EQ(error(), databaseErrorSentence(SQLITE_ERROR));
    EXPECT_FALSE(LocalSessionService::instance().current().has_value());
    EXPECT_FALSE(screen.isNull());
    // The table gets its name back before the fixture tears down.
    DatabaseHelper::instance().database().execute(
        QStringLiteral("ALTER TABLE gone RENAME TO app_users"));
}

TEST_F(LocalProfileScreenTest, ALegacyHashMatchesAndStaysAsStored)
{
    addUser(QStringLiteral("eski"), QStringLiteral("2468"), UserRole::projeMuduru, true, true);
    // hashPin gives the same result for the same name and PIN, so the stored value can be worked
    // out again here.
    const QString stored = AppUser::hashPin(QStringLiteral("eski"), QStringLiteral("2468"));
    open();
    typeCode(QStringLiteral("2468"));
    ASSERT_TRUE(LocalSessionService::instance().current().has_value());
    // Signing in with an old hash must not replace it with the newer form. There is a single
    // account, so it is the first in the list.
    EXPECT_EQ(DatabaseHelper::instance().activity().getUsers().at(0).pinHash, stored);
}

// lockOn sets the app lock's PIN before the page opens, answer is what goes into the dialog, and
// returns says whether the owner's view is expected afterwards.
struct ReturnCase {
    const char* name;
    bool lockOn;
    const char* answer;
    bool returns;
};

class LocalProfileReturnTest : public LocalProfileScreenTest,
                               public ::testing::WithParamInterface<ReturnCase> {};

// The lock's PIN is 9090; the owner account's code is 7070.
TEST_P(LocalProfileReturnTest, ReturningToTheOwnerAsksForTheLockPinElseAnOwnerCode)
{
    const ReturnCase& c = GetParam();
    addUser(QStringLiteral("ali"), QStringLiteral("1234"), UserRole::personel);
    addUser(QStringLiteral("patron"), QStringLiteral("7070"), UserRole::patron);
    if (c.lockOn) {
        AppLockService::setPin(QStringLiteral("9090"));
    }
    // Put into the session directly and not through the page, so no switch is logged and the lines
    // counted below come from the return alone.
    LocalSessionService::instance().setCurrent(
        DatabaseHelper::instance().activity().findUserByUsername(QStringLiteral("ali")).value());
    open();
    keepPicture("local_profile_personel.png");

    // Prepared before the click, because the dialog is open while click() is still running. A
    // failed ASSERT inside leaves just this lambda, not the test.
    ModalDriver driver([&](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->setTextValue(QString::fromLatin1(c.answer));
        dialog->accept();
    });
    findIn<QPushButton>(screen, "returnToOwnerButton")->click();
    EXPECT_EQ(driver.seen(), QStringLiteral("QInputDialog"));
    // A current user means that the profile is still active, hence the negation.
    EXPECT_EQ(LocalSessionService::instance().current().has_value(), !c.returns);
    const QList<Activity> lines = profileLines();
    if (c.returns) {
        ASSERT_EQ(lines.size(), 1);
        // The session is cleared before the line is written, so the owner is named as the actor
        // and not ali.
        EXPECT_EQ(lines.at(0).actor, QStringLiteral("Sahip"));
        EXPECT_EQ(lines.at(0).detail, QStringLiteral("Sahip görünümüne dönüldü"));
        // Returning leaves the page open with the code field shown again, whereas switching to a
        // profile closes it.
        EXPECT_TRUE(findIn<QLineEdit>(screen, "profileCodeField")->isVisible());
    } else {
        EXPECT_TRUE(lines.isEmpty());
        EXPECT_EQ(error(), QStringLiteral("Kod tanınmadı"));
    }
}

// With the lock on, its PIN 9090 is accepted and the owner account's 7070 is not. Without the lock
// 7070 is accepted, while 1234 is a valid code but belongs to a personel account and is refused.
INSTANTIATE_TEST_SUITE_P(
    Answers, LocalProfileReturnTest,
    ::testing::Values(ReturnCase{"LockPin", true, "9090", true},
                      ReturnCase{"OwnerCodeRefusedWhileLocked", true, "7070", false},
                      ReturnCase{"OwnerCode", false, "7070", true},
                      ReturnCase{"PersonelCodeIsNoOwnerCode", false, "1234", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Without a lock the owner's code is checked against the accounts; accounts that cannot be read
// say why beside the field and the profile's view stays.
TEST_F(LocalProfileScreenTest, UnreadableAccountsKeepTheProfileAndGiveTheReason)
{
    addUser(QStringLiteral("ali"), QStringLiteral("1234"), UserRole::personel);
    addUser(QStringLiteral("patron"), QStringLiteral("7070"), UserRole::patron);
    LocalSessionService::instance().setCurrent(
        DatabaseHelper::instance().activity().findUserByUsername(QStringLiteral("ali")).value());
    open();
    DatabaseHelper::instance().database().execute(
        QStringLiteral("ALTER TABLE app_users RENAME TO gone"));
    // The accounts are read before anything is asked: the failure shows up beside the field and no
    // dialog is left open.
    findIn<QPushButton>(screen, "returnToOwnerButton")->click();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return findIn<QLabel>(screen, "profileError")->isVisible(); }));
    EXPECT_EQ(error(), databaseErrorSentence(SQLITE_ERROR));
    EXPECT_TRUE(LocalSessionService::instance().current().has_value());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    DatabaseHelper::instance().database().execute(
        QStringLiteral("ALTER TABLE gone RENAME TO app_users"));
}

// The one account is a personel account and no lock is set, so there is no code that could be
// asked for. Insisting on one would leave the user stuck in the profile.
TEST_F(LocalProfileScreenTest, WithNeitherLockNorOwnerAccountTheReturnIsPlain)
{
    addUser(QStringLiteral("ali"), QStringLiteral("1234"), UserRole::personel);
    LocalSessionService::instance().setCurrent(
        DatabaseHelper::instance().activity().findUserByUsername(QStringLiteral("ali")).value());
    open();
    findIn<QPushButton>(screen, "returnToOwnerButton")->click();
    EXPECT_FALSE(LocalSessionService::instance().current().has_value());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace

namespace {

struct AdministrationCase {
    const char* name;
    const char* role;  // empty: the owner's view
    bool shown;
};

// Builds on the profile fixture because its SetUp clears the session, which the case without a
// role relies on.
class AdministrationVisibilityTest : public LocalProfileScreenTest,
                                     public ::testing::WithParamInterface<AdministrationCase> {};

TEST_P(AdministrationVisibilityTest, OnlyTheOwnersViewSeesTheNetworkAndUserScreens)
{
    const AdministrationCase& c = GetParam();
    // Tests the first character: for an empty role no user is set and the session stays in the
    // owner's view.
    if (*c.role) {
        // The user is put into the session without being stored in the database; the visibility
        // checks are given the session and nothing else.
        LocalSessionService::instance().setCurrent(
            AppUser(QStringLiteral("ali"), QString(), QString::fromLatin1(c.role)));
    }
    const LocalSessionService& session = LocalSessionService::instance();
    EXPECT_EQ(NetworkSettingsScreen::visibleFor(session), c.shown);
    EXPECT_EQ(ServerUsersScreen::visibleFor(session), c.shown);
    // A profile needs this screen to get back to the owner's view.
    EXPECT_TRUE(LocalProfileScreen::visibleFor(session));
}

// An account with the patron role sees the same pages as the owner's own view, while personel and
// sef see neither of the two.
INSTANTIATE_TEST_SUITE_P(Profiles, AdministrationVisibilityTest,
                         ::testing::Values(AdministrationCase{"Owner", "", true},
                                           AdministrationCase{"PatronAccount", "patron", true},
                                           AdministrationCase{"Personel", "personel", false},
                                           AdministrationCase{"Sef", "sef", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
