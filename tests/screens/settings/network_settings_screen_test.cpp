#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "data/data_repository.h"
#include "data/remote_data_repository.h"
#include "db/database_helper.h"
#include "screens/settings/network_settings_screen.h"
#include "screens/settings/server_users_screen.h"
#include "screens/settings/settings_page_fixture.h"
#include "server/orvo_server.h"
#include "services/memory_secure_store.h"
#include "services/network_settings_service.h"
#include "support/modal_driver.h"
#include "utils/friendly_error.h"
#include "utils/memory_preference_store.h"

namespace {

// Keeps every value ever written, also those removed again, so a test can prove a secret
// never went in.
class RecordingSecureStore : public MemorySecureStore {
public:
    explicit RecordingSecureStore(QStringList* written) : m_written(written) {}
    void write(const QString& key, const QString& value) override
    {
        m_written->append(value);
        MemorySecureStore::write(key, value);
    }

private:
    // Not owned; the list has to outlive the store.
    QStringList* m_written;
};

class NetworkSettingsScreenTest : public SettingsPageFixture {
protected:
    void SetUp() override
    {
        SettingsPageFixture::SetUp();
        SecureStore::setInstance(std::make_unique<RecordingSecureStore>(&secretsWritten));
        // Port 0 lets the system pick a free port, which is then read back. If the server did not
        // start, value_or gives 0 and the ASSERT below stops the test.
        OrvoServer::instance().start(0);
        port = OrvoServer::instance().port().value_or(0);
        ASSERT_NE(port, 0);
    }
    void TearDown() override
    {
        // Also reached with the server already down, for example after a successful client login.
        // The repository is reset because that login installs a remote one, which would carry over
        // into the next test.
        OrvoServer::instance().stop();
        DataRepository::setInstance(nullptr);
        SettingsPageFixture::TearDown();
    }

    // Returns only once the page has finished loading, so that the tests do not fill in fields
    // while it is still reading its settings.
    void open()
    {
        screen = new NetworkSettingsScreen;
        push(screen);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isLoading(); }));
    }

    // Creates an account from the users screen opened by "Kullanıcıları Yönet". A refused
    // account's dialog shows again: `reshown` gets the username it holds, and it is left.
    void createUser(const QString& username, const QString& pin, QString* reshown = nullptr)
    {
        // This only ticks the server mode and does not apply it, so the stored mode stays as it
        // was.
        findIn<QRadioButton>(screen, "modeServer")->click();
        findIn<QPushButton>(screen, "manageUsersButton")->click();
        auto* users = qobject_cast<ServerUsersScreen*>(stack->top());
        ASSERT_NE(users, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !users->isLoading(); }));
        // Declared outside the handler because the second dialog appears after the handler for the
        // first has returned; a driver local to the lambda would be gone by then.
        std::unique_ptr<ModalDriver> again;
        ModalDriver driver([&](QWidget* dialog) {
            // Pass `reshown` whenever a refusal is expected. Without it no second driver is made,
            // and nothing would close the dialog that comes back.
            if (reshown) {
                again = std::make_unique<ModalDriver>([reshown](QWidget* second) {
                    *reshown = second->findChild<QLineEdit*>(QStringLiteral("newUsername"))->text();
                    static_cast<QDialog*>(second)->reject();
                });
            }
            dialog->findChild<QLineEdit*>(QStringLiteral("newUsername"))->setText(username);
            dialog->findChild<QLineEdit*>(QStringLiteral("newPin"))->setText(pin);
            dialog->findChild<QPushButton*>(QStringLiteral("createButton"))->click();
        });
        findIn<QPushButton>(users, "addUserButton")->click();
        EXPECT_EQ(driver.seen(), QStringLiteral("NewUserDialog"));
    }

    // With `intoTray` the window is hidden as the press returns and shown once the page is done.
    void applyClient(const QString& username, const QString& pin, bool intoTray = false)
    {
        findIn<QRadioButton>(screen, "modeClient")->click();
        findIn<QLineEdit>(screen, "serverAddressField")->setText(QStringLiteral("127.0.0.1"));
        findIn<QLineEdit>(screen, "portField")->setText(QString::number(port));
        findIn<QLineEdit>(screen, "usernameField")->setText(username);
        findIn<QLineEdit>(screen, "pinField")->setText(pin);
        findIn<QPushButton>(screen, "applyButton")->click();
        if (intoTray) {
            // Hidden only after the click, so that the login is already under way when the window
            // disappears.
            window.hide();
        }
        // The wait is longer than qWaitFor's default of five seconds, since a real login over a
        // socket has to finish.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isBusy(); }, 15000));
        window.show();
    }

    QStringList secretsWritten;
    quint16 port = 0;
    QPointer<NetworkSettingsScreen> screen;
};

TEST_F(NetworkSettingsScreenTest, AnAccountMadeOnTheUsersScreenLogsTheClientInWithoutKeepingThePin)
{
    open();
    createUser(QStringLiteral("ali"), QStringLiteral("1234"));
    const auto accounts = DatabaseHelper::instance().activity().getUsers();
    ASSERT_EQ(accounts.size(), 1);
    EXPECT_EQ(accounts.at(0).username, QStringLiteral("ali"));
    // The account keeps a hash, so the PIN is checked through the verifier, which takes the
    // username as well.
    EXPECT_TRUE(AppUser::verifyPinSecure(QStringLiteral("ali"), QStringLiteral("1234"),
                                         accounts.at(0).pinHash));
    ASSERT_TRUE(stack->pop());
    // Back from the users screen the stored mode comes again and the warning is gone.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return findIn<QRadioButton>(screen, "modeLocal")->isChecked(); }));

    applyClient(QStringLiteral("ali"), QStringLiteral("1234"));
    EXPECT_EQ(snack(), QStringLiteral("Ayarlar uygulandı."));
    keepPicture("network_settings_client.png");
    EXPECT_EQ(NetworkSettingsService::getMode(), NetworkMode::client);
    EXPECT_EQ(NetworkSettingsService::getAuthUsername(), QStringLiteral("ali"));
    const std::optional<QString> token = NetworkSettingsService::getAuthToken();
    ASSERT_TRUE(token.has_value());
    EXPECT_FALSE(token->isEmpty());
    // Shows that the token really went through the recording store; otherwise the search for the
    // PIN in `secretsWritten` below could pass on an empty list.
    EXPECT_TRUE(secretsWritten.contains(*token));
    EXPECT_TRUE(DataRepository::instance()->isRemote());
    // The client's role takes this machine's own server down.
    EXPECT_FALSE(OrvoServer::instance().port().has_value());

    // Every stored preference is searched, not just the known keys, so a PIN saved under an
    // unexpected key is found too.
    for (const QString& key : preferences().keys()) {
        EXPECT_FALSE(preferences().value(key).toString().contains(QStringLiteral("1234")))
            << key.toStdString();
    }
    for (const QString& secret : secretsWritten) {
        EXPECT_FALSE(secret.contains(QStringLiteral("1234")));
    }
}

TEST_F(NetworkSettingsScreenTest, AWrongPinKeepsTheServerRunningAndTheModeAsItWas)
{
    // Stored before the page opens and different from the local mode the other tests start in, so
    // the check at the end can tell "unchanged" from "reset".
    NetworkSettingsService::setMode(NetworkMode::server);
    open();
    createUser(QStringLiteral("ali"), QStringLiteral("1234"));
    ASSERT_TRUE(stack->pop());

    applyClient(QStringLiteral("ali"), QStringLiteral("9999"));
    EXPECT_EQ(snack(), QStringLiteral("Giriş başarısız: Kullanıcı adı veya PIN hatalı"));
    // An empty optional never equals a number, so this proves both that the server still runs and
    // that it kept its port.
    EXPECT_EQ(OrvoServer::instance().port(), port);
    EXPECT_EQ(NetworkSettingsService::getMode(), NetworkMode::server);
    EXPECT_EQ(NetworkSettingsService::getAuthToken(), std::nullopt);
    EXPECT_FALSE(DataRepository::instance()->isRemote());
}

TEST_F(NetworkSettingsScreenTest, ATakenUsernameIsRefusedWithItsReason)
{
    open();
    createUser(QStringLiteral("ali"), QStringLiteral("1234"));
    ASSERT_TRUE(stack->pop());
    QString reshown;
    // The second PIN differs from the first, so the refusal can rest only on the username.
    createUser(QStringLiteral("ali"), QStringLiteral("5678"), &reshown);
    EXPECT_EQ(snack(), QStringLiteral("Kullanıcı eklenemedi: Bu kullanıcı adı zaten kullanılıyor"));
    EXPECT_EQ(reshown, QStringLiteral("ali"));
    EXPECT_EQ(DatabaseHelper::instance().activity().getUsers().size(), 1);
}

TEST_F(NetworkSettingsScreenTest, AccountsThatCannotBeCountedSayWhyRatherThanThatThereAreNone)
{
    NetworkSettingsService::setMode(NetworkMode::server);
    // With the table renamed away, the count fails with SQLITE_ERROR instead of returning zero,
    // which is the difference this test is about.
    DatabaseHelper::instance().database().execute(
        QStringLiteral("ALTER TABLE app_users RENAME TO gone"));
    open();
    // open() has waited for loading to end, so the failed count is over and the table can get its
    // name back for whatever follows.
    DatabaseHelper::instance().database().execute(
        QStringLiteral("ALTER TABLE gone RENAME TO app_users"));
    const QLabel* warning = findIn<QLabel>(screen, "noUsersWarning");
    EXPECT_TRUE(warning->isVisible());
    // Comparing with the sentence for the error code makes sure the label does not just claim that
    // there are no accounts.
    EXPECT_EQ(warning->text(), databaseErrorSentence(SQLITE_ERROR));
}

TEST_F(NetworkSettingsScreenTest, AConnectionTestEndsWhileTheWindowIsKeptInTheTray)
{
    open();
    findIn<QRadioButton>(screen, "modeClient")->click();
    findIn<QLineEdit>(screen, "serverAddressField")->setText(QStringLiteral("127.0.0.1"));
    findIn<QLineEdit>(screen, "portField")->setText(QString::number(port));
    findIn<QPushButton>(screen, "testButton")->click();
    // The test must finish without a visible window; a page that waited to be shown again would
    // stay busy until the timeout.
    window.hide();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isBusy(); }, 15000));
    window.show();
    EXPECT_EQ(findIn<QLabel>(screen, "testResult")->text(), QStringLiteral("Bağlantı başarılı ✓"));
    EXPECT_TRUE(findIn<QPushButton>(screen, "applyButton")->isEnabled());
    EXPECT_TRUE(findIn<QPushButton>(screen, "testButton")->isEnabled());
}

// One login outcome: `name` becomes part of the test's name, so it may hold only letters, digits
// and underscores. `said` is UTF-16 to carry the Turkish letters, and `mode` is the mode stored
// afterwards.
struct TrayApplyCase {
    const char* name;
    const char* pin;
    const char16_t* said;
    NetworkMode mode;
};

class NetworkSettingsTrayApplyTest : public NetworkSettingsScreenTest,
                                     public ::testing::WithParamInterface<TrayApplyCase> {};

// Applied while the window is kept in the tray: the login is tried on the real server all the
// same, and the page comes back with its buttons usable and the outcome said.
TEST_P(NetworkSettingsTrayApplyTest, ApplyingEndsWhileTheWindowIsKeptInTheTray)
{
    open();
    createUser(QStringLiteral("ali"), QStringLiteral("1234"));
    ASSERT_TRUE(stack->pop());
    // Returning from the users screen brings the stored mode back. Without this wait, that could
    // happen after applyClient() has ticked the client mode and undo it.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return findIn<QRadioButton>(screen, "modeLocal")->isChecked(); }));
    applyClient(QStringLiteral("ali"), QString::fromLatin1(GetParam().pin), true);
    EXPECT_EQ(snack(), QString::fromUtf16(GetParam().said));
    EXPECT_EQ(NetworkSettingsService::getMode(), GetParam().mode);
    // The page must still be on top; applying does not close it, whatever the outcome.
    EXPECT_EQ(stack->top(), screen.data());
    EXPECT_TRUE(findIn<QPushButton>(screen, "applyButton")->isEnabled());
    EXPECT_TRUE(findIn<QPushButton>(screen, "testButton")->isEnabled());
}

// The right PIN ends in client mode. The wrong one leaves local, the mode stored before, because a
// failed login saves nothing.
INSTANTIATE_TEST_SUITE_P(
    Pins, NetworkSettingsTrayApplyTest,
    ::testing::Values(TrayApplyCase{"right", "1234", u"Ayarlar uygulandı.", NetworkMode::client},
                      TrayApplyCase{"wrong", "9999",
                                    u"Giriş başarısız: Kullanıcı adı veya PIN hatalı",
                                    NetworkMode::local}),
    [](const auto& info) { return std::string(info.param.name); });

struct PortCase {
    // None: a port that is free now.
    const char* typed;
    // True when the page must reject the port and leave both the mode and the server alone.
    bool refused;
};

class NetworkSettingsPortTest : public NetworkSettingsScreenTest,
                                public ::testing::WithParamInterface<PortCase> {};

TEST_P(NetworkSettingsPortTest, APortOutsideTheRangeIsRefusedBeforeAnythingChanges)
{
    // The fixture has started a server. It is stopped here so that a port found at the end can
    // only come from pressing apply.
    OrvoServer::instance().stop();
    open();
    findIn<QRadioButton>(screen, "modeServer")->click();
    QString typed = QString::fromLatin1(GetParam().typed);
    // A null `typed` has become a null string above and is replaced here by a real port number.
    if (!GetParam().typed) {
        // The probe lives only in this block. Its destructor closes the socket, which frees the
        // port for the server that apply starts.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        typed = QString::number(probe.serverPort());
    }
    findIn<QLineEdit>(screen, "portField")->setText(typed);
    findIn<QPushButton>(screen, "applyButton")->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !screen->isBusy(); }));
    if (GetParam().refused) {
        EXPECT_EQ(snack(), QStringLiteral("Port 1 ile 65535 arasında bir sayı olmalı."));
        EXPECT_EQ(NetworkSettingsService::getMode(), NetworkMode::local);
        EXPECT_FALSE(OrvoServer::instance().port().has_value());
    } else {
        EXPECT_EQ(snack(), QStringLiteral("Ayarlar uygulandı."));
        EXPECT_EQ(NetworkSettingsService::getMode(), NetworkMode::server);
        EXPECT_TRUE(OrvoServer::instance().port().has_value());
        // Only the text before the number is compared, because the port differs from run to run.
        EXPECT_TRUE(findIn<QLabel>(screen, "serverState")
                        ->text()
                        .startsWith(QStringLiteral("Sunucu şu an çalışıyor (port ")));
        keepPicture("network_settings_server.png");
    }
}

// 0 and 65536 lie just outside the range of 1 to 65535. Forced into 16 unsigned bits, 65536 would
// become 0 and -5 would become 65531, a valid port, so the check has to come before any narrowing.
INSTANTIATE_TEST_SUITE_P(Ports, NetworkSettingsPortTest,
                         ::testing::Values(PortCase{"0", true}, PortCase{"65536", true},
                                           PortCase{"-5", true}, PortCase{nullptr, false}));

}  // namespace
