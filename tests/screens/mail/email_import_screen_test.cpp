/*
 * Drives the mailbox screen through its widgets and checks what the user reads, what is stored and
 * what reaches the confirmation screen. The first fixture starts a mail server, puts messages into
 * it and presses the screen's buttons, then compares the snack bar, the account card, the stored
 * account and the last UID. An account has to be stored before the screen is opened if a test
 * wants the card instead of the form. The second fixture covers the web-mail row with a table of
 * typed addresses, and catches launches in a recording channel instead of opening a browser.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "app_entry.h"
#include "screens/documents/confirm_screen.h"
#include "screens/mail/email_import_screen.h"
#include "screens/settings/app_state_page_fixture.h"
#include "services/email_account_service.h"
#include "services/imap_client.h"
#include "services/native_channel.h"
#include "services/secure_store.h"
#include "support/dovecot_test_server.h"
#include "support/failing_secure_store.h"
#include "support/modal_driver.h"
#include "support/text_pdf_fixture.h"
#include "utils/preference_store.h"
#include "widgets/confirm_dialog.h"

namespace {

using Account = EmailAccountService;

// The host's URL channel as the screen sees it: it records what it is asked to open.
class RecordingUrlChannel : public OrvantaNativeChannel, public OrvantaChannelRegistry {
public:
    // Registers itself for the whole process, so code that looks up a channel finds this object
    // from here on, and its scope in a test decides how long launches are caught.
    RecordingUrlChannel() { NativeChannel::setRegistry(this); }
    // Clears the registry so that no pointer to a destroyed object stays behind.
    ~RecordingUrlChannel() override { NativeChannel::setRegistry(nullptr); }

    // The addresses in the order they were launched; empty when nothing was opened.
    QStringList launched;

    QString name() const override { return QString::fromLatin1(OrvantaChannels::kUrlLauncher); }
    void setListener(OrvantaChannelListener) override {}
    // Answers success to any method, but records only "launch", so other calls cannot disturb the
    // list a test compares.
    OrvantaChannelReply invoke(const QString& method, const QVariantMap& arguments) override
    {
        if (method == QStringLiteral("launch")) {
            launched.append(arguments.value(QStringLiteral("url")).toString());
        }
        return OrvantaChannelReply::success(true);
    }
    OrvantaNativeChannel* channel(const QString& channelName) const override
    {
        // The lookup is const yet has to hand out a mutable channel, hence the cast. Any name
        // other than the launcher's gets null.
        return channelName == name() ? const_cast<RecordingUrlChannel*>(this) : nullptr;
    }
    QStringList channelNames() const override { return {name()}; }
};

// Builds a two-part message: a short text, then the PDF in base64. The file name stands only in
// the Content-Type's name parameter, as there is no Content-Disposition header. The boundary S in
// the header must match the "--S" lines, and the last one needs its trailing "--".
QByteArray mailWithPdf(const QByteArray& name, const QByteArray& pdf)
{
    return "From: a@firma.test\r\nSubject: Belge\r\nMIME-Version: 1.0\r\n"
           "Content-Type: multipart/mixed; boundary=\"S\"\r\n\r\n--S\r\n"
           "Content-Type: text/plain\r\n\r\nEkte.\r\n--S\r\n"
           "Content-Type: application/pdf; name=\"" +
           name + "\"\r\nContent-Transfer-Encoding: base64\r\n\r\n" + pdf.toBase64() +
           "\r\n--S--\r\n";
}

}  // namespace

// The mailbox screen against a real Dovecot on 127.0.0.1, over a real AppState and database.
class EmailImportScreenTest : public AppStatePageFixture {
protected:
    // The base goes first, since it provides the database, state and stack used below. A server
    // that does not start is a fatal failure here, so the test body is skipped. The employee is
    // inserted before load(), so that it is already in the database when the state is read.
    void SetUp() override
    {
        AppStatePageFixture::SetUp();
        const QString failure = server.start();
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        ImapClient::setSslConfiguration(server.trustingConfiguration());
        db().persons().insertEmployee(
            Employee(QStringLiteral("Ali Veli"), QStringLiteral("calisan")));
        QCoro::waitFor(state->load());
        window.resize(1280, 720);
        stack->resize(1280, 720);
    }
    void TearDown() override
    {
        // The TLS configuration is static and outlives the fixture; without this reset later tests
        // would go on using this server's.
        ImapClient::setSslConfiguration(std::nullopt);
        AppStatePageFixture::TearDown();
    }

    // Returns once the screen has finished loading. A failed ASSERT leaves only this helper, not
    // the calling test.
    void open()
    {
        screen = new EmailImportScreen(*state);
        push(screen);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !screen->isLoading(); }));
    }
    // Looks inside the current screen, so it may be called only after open(). It also works while
    // the confirmation lies on top of the screen.
    template <typename T>
    T* find(const char* name)
    {
        return findIn<T>(screen, name);
    }
    void fillForm(const QString& password)
    {
        find<QLineEdit>("hostField")->setText(QStringLiteral("127.0.0.1"));
        find<QLineEdit>("portField")->setText(QString::number(server.port()));
        find<QLineEdit>("usernameField")->setText(DovecotTestServer::kUser);
        find<QLineEdit>("passwordField")->setText(password);
    }
    // Puts a raw message straight into the mailbox; whether this happens before or after open() is
    // up to the test.
    void deliver(const QByteArray& raw)
    {
        const QString failure = server.deliver(raw);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
    }
    // Stores a working account without going through the form. The password is the second argument
    // and the user name the last; both are strings, so swapping them would still compile.
    void storeAccount()
    {
        Account::save(QStringLiteral("127.0.0.1"), DovecotTestServer::kPassword, server.port(),
                      true, DovecotTestServer::kUser);
    }

    DovecotTestServer server;
    // Becomes null by itself if the stack destroys the screen.
    QPointer<EmailImportScreen> screen;
};

TEST_F(EmailImportScreenTest, ConnectingStoresTheAccountAndOpensTheConfirmation)
{
    deliver(mailWithPdf("muayene.pdf", makeTextPdf({QStringLiteral("Ali Veli muayene formu")})));
    open();
    EXPECT_TRUE(find<QWidget>("emailForm")->isVisible());
    EXPECT_FALSE(find<QWidget>("emailAccountCard")->isVisible());
    fillForm(DovecotTestServer::kPassword);
    keepPicture("email_form.png");
    QTest::mouseClick(find<QPushButton>("connectButton"), Qt::LeftButton);
    // Checked without running the event loop in between: the screen must be busy, and its button
    // disabled, by the time the click returns, which keeps a second click from starting another
    // connection.
    EXPECT_TRUE(screen->isBusy());
    EXPECT_FALSE(find<QPushButton>("connectButton")->isEnabled());

    ASSERT_TRUE(
        QTest::qWaitFor([this] { return qobject_cast<ConfirmScreen*>(stack->top()); }, 30000))
        << snack().toStdString() << server.log().toStdString();
    EXPECT_EQ(snack(), QStringLiteral("Hesap bağlandı ve kaydedildi"));
    auto* confirm = qobject_cast<ConfirmScreen*>(stack->top());
    ASSERT_EQ(confirm->sources().size(), 1);
    EXPECT_EQ(confirm->sources().first().name, QStringLiteral("1_muayene.pdf"));
    EXPECT_TRUE(Account::isConfigured());
    // The single delivered message has UID 1, so the position has moved past it.
    EXPECT_EQ(Account::getLastUid(), 1);

    stack->pop();
    ASSERT_EQ(stack->top(), screen.data());
    EXPECT_TRUE(find<QWidget>("emailAccountCard")->isVisible());
    EXPECT_EQ(find<QLabel>("accountUser")->text(), DovecotTestServer::kUser);
    EXPECT_EQ(find<QLabel>("accountServer")->text(),
              QStringLiteral("127.0.0.1:") + QString::number(server.port()));
    // Connecting already fetched the message, yet the card does not count that as a check.
    EXPECT_EQ(find<QLabel>("accountStatus")->text(), QStringLiteral("Henüz kontrol edilmedi"));
    EXPECT_TRUE(find<QLineEdit>("passwordField")->text().isEmpty());
    keepPicture("email_connected.png");
}

TEST_F(EmailImportScreenTest, AWrongPasswordStoresNothing)
{
    open();
    fillForm(QStringLiteral("yanlış"));
    QTest::mouseClick(find<QPushButton>("connectButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !screen->isBusy(); }, 30000));
    EXPECT_EQ(snack(), QStringLiteral("Bağlanamadı: Kullanıcı adı veya şifre hatalı"));
    EXPECT_FALSE(Account::isConfigured());
    // Read from the store itself, because isConfigured() alone would not show a password left
    // behind.
    EXPECT_EQ(SecureStore::instance().read(Account::kPasswordKey), std::nullopt);
    EXPECT_TRUE(find<QWidget>("emailForm")->isVisible());
    EXPECT_TRUE(find<QPushButton>("connectButton")->isEnabled());
}

// A secure store that refuses the password: nothing is stored, not even the server, and the
// user reads why.
TEST_F(EmailImportScreenTest, ARefusedPasswordStoresNothingAndSaysWhy)
{
    auto store = std::make_unique<WriteRefusingSecureStore>();
    // Set before the move below, after which this pointer is empty. The store also has to be in
    // place before the connect button is pressed.
    store->refusing = true;
    SecureStore::setInstance(std::move(store));
    open();
    fillForm(DovecotTestServer::kPassword);
    QTest::mouseClick(find<QPushButton>("connectButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !screen->isBusy(); }, 30000));
    EXPECT_EQ(snack(), QStringLiteral("Kaydedilemedi: Güvenli depo kullanılamadı: oturum veri "
                                      "yolu bulunamadı"));
    EXPECT_FALSE(Account::isConfigured());
    // The server settings live in another store than the password, so this catches an account
    // saved by half.
    EXPECT_FALSE(PreferenceStore::instance().contains(Account::kHostKey));
    EXPECT_TRUE(find<QWidget>("emailForm")->isVisible());
}

TEST_F(EmailImportScreenTest, MissingInputsAreRefusedAndANonNumberPortIsTheImapsPort)
{
    open();
    QTest::mouseClick(find<QPushButton>("connectButton"), Qt::LeftButton);
    EXPECT_EQ(snack(), QStringLiteral("Sunucu, kullanıcı adı ve şifre zorunlu"));
    EXPECT_FALSE(screen->isBusy());

    // Port "abc" is 993, where nothing listens here: the account is refused and removed.
    fillForm(DovecotTestServer::kPassword);
    // Typed after fillForm(), which would otherwise put the real port back.
    find<QLineEdit>("portField")->setText(QStringLiteral("abc"));
    find<QLineEdit>("hostField")->setText(QStringLiteral("  127.0.0.1 "));
    QTest::mouseClick(find<QPushButton>("connectButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !screen->isBusy(); }, 30000));
    EXPECT_EQ(snack(),
              QStringLiteral("Bağlanamadı: Sunucuya bağlanılamadı — adres/port doğru mu?"));
    EXPECT_FALSE(Account::isConfigured());
}

TEST_F(EmailImportScreenTest, ACheckWithoutNewMailSaysSoAndCountsNothing)
{
    storeAccount();
    open();
    EXPECT_TRUE(find<QWidget>("emailAccountCard")->isVisible());
    QTest::mouseClick(find<QPushButton>("checkButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !screen->isBusy(); }, 30000));
    EXPECT_EQ(snack(), QStringLiteral("Yeni belge yok"));
    // Only the start and the end are compared, as the text between them depends on when the check
    // ran.
    EXPECT_TRUE(find<QLabel>("accountStatus")->text().startsWith(QStringLiteral("Son kontrol: ")));
    EXPECT_TRUE(
        find<QLabel>("accountStatus")->text().endsWith(QStringLiteral(" · 0 belge bulundu")));
    EXPECT_EQ(window.findChild<QWidget*>(QStringLiteral("emailCheckProgress")), nullptr);
}

TEST_F(EmailImportScreenTest, ACheckBringsNewMailToTheConfirmation)
{
    storeAccount();
    open();
    // Delivered after the screen was opened, so the documents can come only from the check itself.
    // Two messages with one PDF each give two sources in a single confirmation.
    deliver(mailWithPdf("rapor.pdf", makeTextPdf({QStringLiteral("Ali Veli rapor")})));
    deliver(mailWithPdf("ikinci.pdf", makeTextPdf({QStringLiteral("Ali Veli ikinci")})));
    QTest::mouseClick(find<QPushButton>("checkButton"), Qt::LeftButton);
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return qobject_cast<ConfirmScreen*>(stack->top()); }, 30000))
        << snack().toStdString();
    EXPECT_EQ(qobject_cast<ConfirmScreen*>(stack->top())->sources().size(), 2);
    EXPECT_TRUE(
        find<QLabel>("accountStatus")->text().endsWith(QStringLiteral(" · 2 belge bulundu")));
    // isHidden() asks for the label's own state. isVisible() would prove nothing here, since it is
    // also false for a widget whose screen is covered.
    EXPECT_TRUE(find<QLabel>("unreadableMail")->isHidden());
}

// A message that cannot be read is named on the card and in the snack bar, the others still reach
// the confirmation, and the position stays before it.
TEST_F(EmailImportScreenTest, ACheckNamesTheMessageItCouldNotRead)
{
    storeAccount();
    open();
    // The header announces the boundary "yok" but the body uses "--var", so no part ever begins.
    // The encoded sender and subject are still legible and must appear decoded in the message.
    deliver(
        "From: =?utf-8?Q?Ay=C5=9Fe_Y=C4=B1lmaz?= <ayse@musteri.test>\r\n"
        "Subject: =?utf-8?B?xZ51YmF0IGZhdHVyYXPEsQ==?=\r\nMIME-Version: 1.0\r\n"
        "Content-Type: multipart/mixed; boundary=\"yok\"\r\n\r\n--var\r\n\r\nx\r\n");
    deliver(mailWithPdf("rapor.pdf", makeTextPdf({QStringLiteral("Ali Veli rapor")})));
    const QString expected = QStringLiteral(
        "Bu e-posta okunamadı: “Şubat faturası” (Ayşe Yılmaz <ayse@musteri.test>). Bir sonraki "
        "kontrolde yeniden denenecek; eklerini web e-postanızdan da kaydedebilirsiniz.");
    QTest::mouseClick(find<QPushButton>("checkButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !screen->isBusy(); }, 30000));
    EXPECT_EQ(snack(), expected);
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return qobject_cast<ConfirmScreen*>(stack->top()); }, 30000));
    EXPECT_EQ(qobject_cast<ConfirmScreen*>(stack->top())->sources().size(), 1);
    // The unreadable message came first, with UID 1, and the readable one second, with UID 2.
    // Storing 2 would skip the first for good, so the position stays at 0 and the next check meets
    // it again.
    EXPECT_EQ(Account::getLastUid(), 0);

    stack->pop();
    EXPECT_TRUE(find<QLabel>("unreadableMail")->isVisible());
    EXPECT_EQ(find<QLabel>("unreadableMail")->text(), expected);
    keepPicture("email_unreadable.png");
}

TEST_F(EmailImportScreenTest, AFailedCheckShowsTheErrorAndKeepsTheAccount)
{
    storeAccount();
    // Replaces only the password, after storeAccount() has written the right one; server and user
    // stay valid, so the login is what fails.
    SecureStore::instance().write(Account::kPasswordKey, QStringLiteral("eski şifre"));
    open();
    QTest::mouseClick(find<QPushButton>("checkButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !screen->isBusy(); }, 30000));
    EXPECT_EQ(snack(), QStringLiteral("Kullanıcı adı veya şifre hatalı"));
    EXPECT_TRUE(Account::isConfigured());
    // A failed check still updates the status line, with a count of zero.
    EXPECT_TRUE(
        find<QLabel>("accountStatus")->text().endsWith(QStringLiteral(" · 0 belge bulundu")));
}

TEST_F(EmailImportScreenTest, RemovingTheAccountBringsTheFormBackAndKeepsTheWebmailAddress)
{
    storeAccount();
    Account::setWebmailUrl(QStringLiteral("https://posta.firma.test"));
    open();
    // Set up before the click, because the lines after it expect the dialog to have been answered.
    // The first answer is no and must leave the account alone.
    ModalDriver cancel(
        [](QWidget* dialog) { qobject_cast<ConfirmDialog*>(dialog)->noButton()->click(); });
    QTest::mouseClick(find<QPushButton>("removeButton"), Qt::LeftButton);
    EXPECT_TRUE(Account::isConfigured());

    ModalDriver confirm(
        [](QWidget* dialog) { qobject_cast<ConfirmDialog*>(dialog)->yesButton()->click(); });
    QTest::mouseClick(find<QPushButton>("removeButton"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return find<QWidget>("emailForm")->isVisible(); }));
    EXPECT_FALSE(Account::isConfigured());
    EXPECT_EQ(SecureStore::instance().read(Account::kPasswordKey), std::nullopt);
    // The web-mail address is kept apart from the account and survives its removal.
    EXPECT_EQ(Account::getWebmailUrl(), QStringLiteral("https://posta.firma.test"));
    EXPECT_EQ(find<QLineEdit>("webmailField")->text(), QStringLiteral("https://posta.firma.test"));
}

// One typed address and the launches expected from it; an empty list means nothing may be opened.
// The label becomes part of the test's name, so it must be unique and made of letters and digits.
struct WebmailCase {
    const char* label;
    QString typed;
    QStringList opened;
};

// The web-mail row needs no mail server.
class EmailWebmail : public AppStatePageFixture, public ::testing::WithParamInterface<WebmailCase> {
protected:
    EmailImportScreen* open()
    {
        auto* screen = new EmailImportScreen(*state);
        push(screen);
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(QTest::qWaitFor([screen] { return !screen->isLoading(); }));
        return screen;
    }
};

TEST_P(EmailWebmail, OpensOnlyWebAddresses)
{
    RecordingUrlChannel urls;
    EmailImportScreen* screen = open();
    auto* field = findIn<QLineEdit>(screen, "webmailField");
    auto* button = findIn<QPushButton>(screen, "openWebmailButton");
    field->setText(GetParam().typed);
    EXPECT_EQ(button->isEnabled(), !GetParam().typed.trimmed().isEmpty());
    QTest::mouseClick(button, Qt::LeftButton);
    // Lets queued work run first, so that an empty list means nothing was launched rather than not
    // yet. Comparing whole lists also catches an address opened twice.
    QCoreApplication::processEvents();
    EXPECT_EQ(urls.launched, GetParam().opened);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, EmailWebmail,
    ::testing::Values(WebmailCase{"WithoutSchemeIsSecure",
                                  QStringLiteral(" mail.google.com "),
                                  {QStringLiteral("https://mail.google.com")}},
                      WebmailCase{"HttpStays",
                                  QStringLiteral("http://posta.firma.test/giris"),
                                  {QStringLiteral("http://posta.firma.test/giris")}},
                      WebmailCase{"OnlyBlanksIsDisabled", QStringLiteral("   "), {}},
                      WebmailCase{
                          "AnotherSchemeIsRefused", QStringLiteral("httpx://posta.firma.test"), {}},
                      WebmailCase{"ScriptIsRefused", QStringLiteral("javascript:alert(1)"), {}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_P(EmailWebmail, EnterStoresTheAddressTrimmed)
{
    EmailImportScreen* screen = open();
    auto* field = findIn<QLineEdit>(screen, "webmailField");
    field->setText(GetParam().typed);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(Account::getWebmailUrl(), GetParam().typed.trimmed());
}
