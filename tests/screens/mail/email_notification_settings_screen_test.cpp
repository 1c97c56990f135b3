/*
 * Drives the outgoing mail form as a user would and checks the message shown, the mails the test
 * server took in and the account left in SmtpAccountService. SetUp starts a server and points
 * SmtpClient's SSL settings at it; TearDown withdraws those settings. A test seeds a stored
 * account where it needs one, then calls open, fill and saveAndWait in that order. Seeding comes
 * before open because the form shows what is stored once it has loaded. A stored account must
 * survive both a failed mail test and a refused password write.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "screens/mail/email_notification_settings_screen.h"
#include "screens/settings/settings_page_fixture.h"
#include "services/secure_store.h"
#include "services/smtp_account_service.h"
#include "services/smtp_client.h"
#include "support/build_paths.h"
#include "support/failing_secure_store.h"
#include "support/modal_driver.h"
#include "support/smtp_test_server.h"
#include "widgets/confirm_dialog.h"

// The outgoing mail settings against the loopback SMTP server of the tests.
class EmailNotificationSettingsScreenTest : public SettingsPageFixture {
protected:
    void SetUp() override
    {
        SettingsPageFixture::SetUp();
        const QString failure = server.start(BuildPaths::sourceDir() +
                                             QStringLiteral("/tests/support/smtp_test_server.py"));
        // start gives back an error text, empty on success. A fatal failure in SetUp makes gtest
        // skip the test body, so no test runs without its server.
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        // Set through a static call, so it outlives this fixture object until TearDown resets it.
        SmtpClient::setSslConfiguration(server.trustingConfiguration());
        window.resize(1280, 720);
        stack->resize(1280, 720);
    }
    void TearDown() override
    {
        // nullopt takes the test server's configuration away again, so it cannot carry over into
        // later tests of the same process.
        SmtpClient::setSslConfiguration(std::nullopt);
        SettingsPageFixture::TearDown();
    }

    void open()
    {
        screen = new EmailNotificationSettingsScreen;
        push(screen);
        // The form is usable only after its first load. A failed ASSERT here leaves open() alone,
        // not the test that called it.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !screen->isLoading(); }));
    }
    template <typename T>
    T* find(const char* name)
    {
        return findIn<T>(screen, name);
    }
    // Only sender and password vary; host, port and user always match the running server. An empty
    // sender makes the screen use the user name as the From address.
    void fill(const QString& from, const QString& password)
    {
        find<QLineEdit>("smtpHostField")->setText(QStringLiteral("127.0.0.1"));
        find<QLineEdit>("smtpPortField")->setText(QString::number(server.port()));
        find<QLineEdit>("smtpUsernameField")->setText(SmtpTestServer::kUser);
        find<QLineEdit>("smtpFromField")->setText(from);
        find<QLineEdit>("smtpPasswordField")->setText(password);
    }
    void saveAndWait()
    {
        QTest::mouseClick(find<QPushButton>("saveTestButton"), Qt::LeftButton);
        // Read straight after the click with no event loop in between, so the screen has to turn
        // busy inside the click handler itself.
        EXPECT_EQ(find<QPushButton>("saveTestButton")->text(), QStringLiteral("Test ediliyor..."));
        EXPECT_FALSE(find<QPushButton>("saveTestButton")->isEnabled());
        // Thirty seconds in place of qWaitFor's default five, as the wait spans a whole SMTP
        // exchange.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !screen->isBusy(); }, 30000));
    }

    SmtpTestServer server;
    // Turns null by itself if the screen is destroyed.
    QPointer<EmailNotificationSettingsScreen> screen;
};

TEST_F(EmailNotificationSettingsScreenTest, ATestMailToTheSenderStoresTheAccountWithMailOff)
{
    open();
    // With nothing stored the form comes up with a default host and port, while the mail switch
    // and the remove button stay hidden until there is an account to act on.
    EXPECT_EQ(find<QLineEdit>("smtpHostField")->text(), QStringLiteral("smtp.gmail.com"));
    EXPECT_EQ(find<QLineEdit>("smtpPortField")->text(), QStringLiteral("465"));
    EXPECT_EQ(find<QLabel>("smtpCardTitle")->text(), QStringLiteral("SMTP Bağlantısı"));
    EXPECT_FALSE(find<QCheckBox>("customerMailSwitch")->isVisible());
    EXPECT_FALSE(find<QPushButton>("smtpRemoveButton")->isVisible());
    fill(QString(), SmtpTestServer::kPassword);
    keepPicture("email_notifications_form.png");
    saveAndWait();

    EXPECT_EQ(snack(),
              QStringLiteral("Bağlantı doğrulandı, kaydedildi ve test e-postası gönderildi"));
    // Fatal on purpose: first() on an empty list below is not allowed.
    ASSERT_EQ(server.mails().size(), 1);
    EXPECT_EQ(server.recipients().first().trimmed(), SmtpTestServer::kUser);
    EXPECT_TRUE(
        server.mails().first().contains(QByteArray("From: " + SmtpTestServer::kUser.toUtf8())));
    const auto stored = SmtpAccountService::load();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->fromAddress, SmtpTestServer::kUser);
    EXPECT_EQ(stored->port, server.port());
    EXPECT_EQ(SmtpAccountService::getPassword(), SmtpTestServer::kPassword);
    // Storing an account does not start customer mail; the switch further down is a separate step.
    EXPECT_FALSE(SmtpAccountService::isEnabled());
    // The password field is emptied only after a successful save. Both failure tests expect the
    // typed password to stay.
    EXPECT_TRUE(find<QLineEdit>("smtpPasswordField")->text().isEmpty());
    EXPECT_EQ(find<QLabel>("smtpCardTitle")->text(), QStringLiteral("Bağlantıyı Güncelle"));
    EXPECT_TRUE(find<QCheckBox>("customerMailSwitch")->isVisible());
    EXPECT_FALSE(find<QCheckBox>("customerMailSwitch")->isChecked());
    EXPECT_EQ(find<QLabel>("customerMailText")->text(),
              QStringLiteral("Kapalı — bağlantı kayıtlı ama e-posta gönderilmiyor"));

    find<QCheckBox>("customerMailSwitch")->click();
    // Polls the stored flag rather than the checkbox, which shows that the click reached the
    // service.
    ASSERT_TRUE(QTest::qWaitFor([] { return SmtpAccountService::isEnabled(); }));
    EXPECT_EQ(find<QLabel>("customerMailText")->text(),
              QStringLiteral("Açık — uygun servis tamamlanınca e-posta gider"));
    keepPicture("email_notifications_stored.png");
}

TEST_F(EmailNotificationSettingsScreenTest, AFailedTestKeepsTheStoredAccount)
{
    // The host is the second argument, the password the third, the port the fourth and the user
    // name the last.
    SmtpAccountService::save(QStringLiteral("eski@firma.test"), QStringLiteral("smtp.eski.test"),
                             QStringLiteral("eski şifre"), 465, QStringLiteral("eski@firma.test"));
    SmtpAccountService::setEnabled(true);
    open();
    EXPECT_EQ(find<QLineEdit>("smtpHostField")->text(), QStringLiteral("smtp.eski.test"));
    // The user name is the server's own, so the wrong password alone makes the login fail.
    fill(QStringLiteral("servis@firma.test"), QStringLiteral("yanlış"));
    saveAndWait();

    EXPECT_EQ(snack(), QStringLiteral("Bağlanamadı: Kullanıcı adı veya şifre hatalı"));
    EXPECT_TRUE(server.mails().isEmpty());
    const auto stored = SmtpAccountService::load();
    ASSERT_TRUE(stored);
    // Host, password and the enabled flag are all the old ones, so nothing typed was written
    // before the login succeeded.
    EXPECT_EQ(stored->host, QStringLiteral("smtp.eski.test"));
    EXPECT_EQ(SmtpAccountService::getPassword(), QStringLiteral("eski şifre"));
    EXPECT_TRUE(SmtpAccountService::isEnabled());
    EXPECT_EQ(find<QLineEdit>("smtpPasswordField")->text(), QStringLiteral("yanlış"));
}

// The test mail goes out, but the secure store refuses the new password: the account stored
// before stays whole and the user reads why.
TEST_F(EmailNotificationSettingsScreenTest, ARefusedPasswordKeepsTheStoredAccountAndSaysWhy)
{
    auto store = std::make_unique<WriteRefusingSecureStore>();
    // Taken before the move, since setInstance receives the unique_ptr and the test still has to
    // flip the switch inside the store.
    WriteRefusingSecureStore* secrets = store.get();
    SecureStore::setInstance(std::move(store));
    SmtpAccountService::save(QString(), QStringLiteral("smtp.eski.test"),
                             QStringLiteral("eski şifre"), 587, QStringLiteral("eski@firma.test"));
    // Refuses only from here on; set any earlier, the old account's own password could not be
    // stored.
    secrets->refusing = true;
    open();
    fill(QString(), SmtpTestServer::kPassword);
    saveAndWait();

    EXPECT_EQ(snack(), QStringLiteral("Kaydedilemedi: Güvenli depo kullanılamadı: oturum veri "
                                      "yolu bulunamadı"));
    // One mail arrived although saving failed: the test mail goes out before the password is
    // written.
    EXPECT_EQ(server.mails().size(), 1);
    const auto stored = SmtpAccountService::load();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->host, QStringLiteral("smtp.eski.test"));
    // Host, port and user name all differ from what fill typed, so an account replaced only in
    // part would show here.
    EXPECT_EQ(stored->port, 587);
    EXPECT_EQ(stored->username, QStringLiteral("eski@firma.test"));
    EXPECT_EQ(SmtpAccountService::getPassword(), QStringLiteral("eski şifre"));
    EXPECT_EQ(find<QLineEdit>("smtpPasswordField")->text(), SmtpTestServer::kPassword);
}

TEST_F(EmailNotificationSettingsScreenTest, MissingInputsAreRefused)
{
    open();
    // A fresh form already holds a default host, so it has to be cleared to be missing.
    find<QLineEdit>("smtpHostField")->clear();
    // Clicked directly because saveAndWait expects the busy state, which a refused form never
    // enters.
    QTest::mouseClick(find<QPushButton>("saveTestButton"), Qt::LeftButton);
    EXPECT_EQ(snack(), QStringLiteral("Sunucu, kullanıcı adı ve şifre zorunlu"));
    EXPECT_FALSE(screen->isBusy());
}

TEST_F(EmailNotificationSettingsScreenTest, RemovingForgetsTheAccountAndSwitchesMailOff)
{
    SmtpAccountService::save(QString(), QStringLiteral("smtp.firma.test"), QStringLiteral("p"), 465,
                             QStringLiteral("servis@firma.test"));
    SmtpAccountService::setEnabled(true);
    open();
    EXPECT_TRUE(find<QCheckBox>("customerMailSwitch")->isChecked());
    // In place before the click, so that it can answer the confirmation once that opens.
    ModalDriver confirm(
        [](QWidget* dialog) { qobject_cast<ConfirmDialog*>(dialog)->yesButton()->click(); });
    QTest::mouseClick(find<QPushButton>("smtpRemoveButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !screen->isConfigured(); }));
    EXPECT_FALSE(SmtpAccountService::isConfigured());
    EXPECT_FALSE(SmtpAccountService::isEnabled());
    // nullopt rather than an empty string: the password entry itself is gone.
    EXPECT_EQ(SmtpAccountService::getPassword(), std::nullopt);
    EXPECT_FALSE(find<QCheckBox>("customerMailSwitch")->isVisible());
    EXPECT_FALSE(find<QPushButton>("smtpRemoveButton")->isVisible());
    EXPECT_EQ(find<QLabel>("smtpCardTitle")->text(), QStringLiteral("SMTP Bağlantısı"));
}
