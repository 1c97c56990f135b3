/*
 * Sends service completion mails through the real SMTP client to a local test server and compares
 * what arrives. The fixture starts the server, makes the client trust its certificate and saves an
 * enabled account that points to it. Most tests then go through ServisCompletionService or
 * CustomerNotificationService, which read that account, while the last two drive SmtpClient
 * directly in the order connect, login, send, quit, close. The account and the TLS configuration
 * are shared state, so cases that change them put them back.
 */
#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "models/employee.h"
#include "services/customer_notification_service.h"
#include "services/servis_checklist_seeder.h"
#include "services/servis_completion_service.h"
#include "services/smtp_account_service.h"
#include "services/smtp_client.h"
#include "services/smtp_exception.h"
#include "support/build_paths.h"
#include "support/smtp_test_server.h"
#include "support/test_environment.h"
#include "utils/memory_preference_store.h"

namespace {

// The subject's encoded words decoded, and the body with LF line breaks.
struct ReceivedMail {
    QString subject;
    QString body;
    QStringList headerNames;
};

ReceivedMail parse(const QByteArray& raw)
{
    ReceivedMail mail;
    // The first empty line parts the headers from the body; the 4 added further down skips these
    // two line breaks.
    const qsizetype split = raw.indexOf("\r\n\r\n");
    QString head = QString::fromUtf8(raw.left(split));
    // A long header goes on in a line that starts with a space. Joining such lines first keeps the
    // loop from taking a continuation for a header of its own.
    head.replace(QStringLiteral("\r\n "), QStringLiteral(" "));
    for (const QString& line : head.split(QStringLiteral("\r\n"))) {
        const QString name = line.section(QLatin1Char(':'), 0, 0);
        mail.headerNames.append(name);
        if (name == QStringLiteral("Subject")) {
            // "Subject: " is 9 characters long. The subject is expected as encoded words parted by
            // spaces, and those spaces are not part of the text.
            for (const QString& word : line.mid(9).split(QLatin1Char(' '))) {
                // Each word has 10 characters before its Base64 text and 2 after it, 12 in all:
                // from "=?UTF-8?B?YQ==?=" this takes "YQ==", which decodes to "a". Every word is
                // decoded by itself, so a character split across two words would come out broken.
                mail.subject += QString::fromUtf8(QByteArray::fromBase64(
                    word.mid(10, word.size() - 12).toLatin1()));  // =?UTF-8?B?…?=
            }
        }
    }
    mail.body = QString::fromUtf8(raw.mid(split + 4));
    mail.body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Removes a single line break, the one that ends the message, so the text can be compared with
    // the body as it was built.
    if (mail.body.endsWith(QLatin1Char('\n'))) {
        mail.body.chop(1);
    }
    return mail;
}

}  // namespace

class ServisMailTest : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        const QString failure = m_server.start(
            BuildPaths::sourceDir() + QStringLiteral("/tests/support/smtp_test_server.py"));
        // start() gives back an empty text on success. A fatal failure in SetUp keeps the test
        // body from running without a server.
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        SmtpClient::setSslConfiguration(m_server.trustingConfiguration());
        useAccount(m_server.port(), SmtpTestServer::kPassword);
        SmtpAccountService::setEnabled(true);
    }

    void TearDown() override
    {
        // The configuration is static and would otherwise stay in force for tests that run after
        // this one.
        SmtpClient::setSslConfiguration(std::nullopt);
        TestEnvironment::TearDown();
    }

    static void useAccount(int port, const QString& password)
    {
        SmtpAccountService::save(QStringLiteral("servis@firma.test"), QStringLiteral("127.0.0.1"),
                                 password, port, SmtpTestServer::kUser);
    }

    static ServisTalebi requestFor(const QString& email)
    {
        Employee customer(QStringLiteral("Ayşe Kaya"), QStringLiteral("musteri"));
        customer.email = email;
        // The request refers to its customer by id, so the customer is stored first.
        const qint64 customerId = *DatabaseHelper::instance().persons().insertEmployee(customer).id;
        ServisTalebi talep(customerId);
        talep.iscilikUcreti = 0;
        return DatabaseHelper::instance().service().insertServisTalebi(talep);
    }

    // Sends without a stored request and waits for the end. The result is the failure's text; no
    // value means either that the mail went out or that none was due, so callers also look at the
    // server's mails.
    static std::optional<QString> send(const QString& email)
    {
        ServisTalebi talep(1);
        talep.id = 7;
        return QCoro::waitFor(CustomerNotificationService::sendServisTamamlandiBildirimi(
            QStringLiteral("Kombi"), QStringLiteral("Ayşe Kaya"), email, talep, 550));
    }

public:
    // Public because the cases below reach it through a ServisMailTest reference, which the
    // derived test classes could not do with a protected member.
    SmtpTestServer m_server;
};

TEST_F(ServisMailTest, CompletionMailArrivesOnceWithSubjectAndBody)
{
    const ServisTalebi talep = requestFor(QStringLiteral("ayse@musteri.test"));
    // The completion hands the mail back as a task for the caller to await, and an empty optional
    // when there is nothing to send.
    std::optional<QCoro::Task<>> mail = ServisCompletionService::tamamlaServisTalebi(
        *talep.id, std::nullopt, SatisOdemeTuru::veresiye, 550);
    ASSERT_TRUE(mail.has_value());
    QCoro::waitFor(std::move(*mail));
    // A second completion does nothing, so mails nothing.
    EXPECT_FALSE(ServisCompletionService::tamamlaServisTalebi(*talep.id, std::nullopt,
                                                              SatisOdemeTuru::veresiye, 550));

    ASSERT_EQ(m_server.mails().size(), 1);
    EXPECT_EQ(m_server.recipients(), QList<QString>{QStringLiteral("ayse@musteri.test")});
    const ReceivedMail received = parse(m_server.mails().first());
    // The mail speaks of the request as read before the completion: no completion time, so
    // today's date; no equipment and no description, so "Cihazınız".
    const auto [body, subject] = CustomerNotificationService::buildServisTamamlandiMaili(
        QStringLiteral("Cihazınız"), QStringLiteral("Ayşe Kaya"), talep, 550);
    EXPECT_EQ(received.subject, subject);
    EXPECT_EQ(received.subject,
              QStringLiteral("Servis talebiniz tamamlandı — ") + talep.servisNo());
    EXPECT_EQ(received.body, body);
    for (const char* header : {"Date", "Message-ID", "MIME-Version", "Content-Transfer-Encoding"}) {
        // The names alone are checked, since values such as the date change from run to run.
        EXPECT_TRUE(received.headerNames.contains(QLatin1String(header))) << header;
    }
}

TEST_F(ServisMailTest, FailuresComeBackAsTheirText)
{
    const struct {
        const char* name;
        std::function<void(ServisMailTest&)> arrange;
        QString email;
        // The rest of the text may hold details from the server or the system, so the start is
        // compared.
        QString failure;  // a prefix
    } cases[] = {
        {"wrong password", [](ServisMailTest& t) { useAccount(t.m_server.port(), "yanlış"); },
         QStringLiteral("ayse@musteri.test"), QStringLiteral("Kullanıcı adı veya şifre hatalı")},
        {"refused recipient", [](ServisMailTest&) {}, SmtpTestServer::kRefusedRecipient,
         QStringLiteral("Sunucu hatası: 550")},
        {"untrusted certificate",
         [](ServisMailTest&) {
             // The default configuration does not know the test server's certificate, so the
             // handshake must fail.
             SmtpClient::setSslConfiguration(QSslConfiguration::defaultConfiguration());
         },
         QStringLiteral("ayse@musteri.test"), QStringLiteral("Güvenli bağlantı (TLS) kurulamadı")},
        {"dead server",
         [](ServisMailTest&) { useAccount(SmtpTestServer::deadPort(), SmtpTestServer::kPassword); },
         QStringLiteral("ayse@musteri.test"), QStringLiteral("Sunucuya bağlanılamadı")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange(*this);
        const std::optional<QString> failure = send(c.email);
        ASSERT_TRUE(failure.has_value());
        EXPECT_TRUE(failure->startsWith(c.failure)) << failure->toStdString();
        // Puts back the good account and configuration, so that the next case fails for its own
        // reason alone.
        useAccount(m_server.port(), SmtpTestServer::kPassword);
        SmtpClient::setSslConfiguration(m_server.trustingConfiguration());
    }
    EXPECT_TRUE(m_server.mails().isEmpty());
}

TEST_F(ServisMailTest, NothingIsSentWithoutSwitchAccountPasswordOrAGoodAddress)
{
    const struct {
        const char* name;
        std::function<void()> arrange;
        QString email;
    } cases[] = {
        {"switch off", [] { SmtpAccountService::setEnabled(false); }, "ayse@musteri.test"},
        {"no password", [] { useAccount(465, QString()); }, "ayse@musteri.test"},
        {"no account",
         [] {
             // The switch is turned on again after clear(), so the missing account is the one
             // thing left to hold the mail back.
             SmtpAccountService::clear();
             SmtpAccountService::setEnabled(true);
         },
         "ayse@musteri.test"},
        {"line break in address", [] {}, "ayse@musteri.test\r\nBcc: x@y.test"},
    };
    for (const auto& c : cases) {
        c.arrange();
        // No value here means that skipping is not reported as a failure; the empty mail list at
        // the end shows that nothing was sent either.
        EXPECT_EQ(send(c.email), std::nullopt) << c.name;
        useAccount(m_server.port(), SmtpTestServer::kPassword);
        SmtpAccountService::setEnabled(true);
    }
    EXPECT_TRUE(m_server.mails().isEmpty());
}

TEST_F(ServisMailTest, DeadServerNeverFailsTheCompletion)
{
    useAccount(SmtpTestServer::deadPort(), SmtpTestServer::kPassword);
    const ServisTalebi talep = requestFor(QStringLiteral("ayse@musteri.test"));
    std::optional<QCoro::Task<>> mail = ServisCompletionService::tamamlaServisTalebi(
        *talep.id, std::nullopt, SatisOdemeTuru::veresiye, 550);
    // The task exists although the server is dead, because the connection is tried when the mail
    // is sent, apart from the completion.
    ASSERT_TRUE(mail.has_value());
    EXPECT_NO_THROW(QCoro::waitFor(std::move(*mail)));
    // Read afresh from the database, as talep still holds the state from before the completion.
    EXPECT_EQ(DatabaseHelper::instance().service().getServisTalebi(*talep.id)->durum,
              ServisDurumu::tamamlandi);
}

TEST_F(ServisMailTest, ClientStuffsDotsAndSendsCrLf)
{
    SmtpClient client(QStringLiteral("127.0.0.1"), m_server.port());
    // The closure lives until waitFor returns. It must, because the coroutine reaches client
    // through the closure's captured reference after each suspension.
    QCoro::waitFor([&]() -> QCoro::Task<> {
        co_await client.connectToServer();
        co_await client.login(SmtpTestServer::kUser, SmtpTestServer::kPassword);
        co_await client.sendMail(QStringLiteral("ilk\n.nokta\r\n..iki\rson"),
                                 QStringLiteral("servis@firma.test"), QStringLiteral("Deneme"),
                                 QStringLiteral("ayse@musteri.test"));
        co_await client.quit();
    }());
    client.close();
    ASSERT_EQ(m_server.mails().size(), 1);
    const QByteArray raw = m_server.mails().first();
    // The text went in with \n, \r\n and a lone \r, and each arrives as \r\n. A line that starts
    // with a dot gets a second one on the wire, which the receiver takes off; without that "..iki"
    // would arrive as ".iki".
    EXPECT_TRUE(raw.endsWith("\r\nilk\r\n.nokta\r\n..iki\r\nson\r\n")) << raw.toStdString();
}

TEST_F(ServisMailTest, LineBreakInAHeaderValueIsRefusedBeforeSending)
{
    SmtpClient client(QStringLiteral("127.0.0.1"), m_server.port());
    std::optional<QString> failure;
    QCoro::waitFor([&]() -> QCoro::Task<> {
        co_await client.connectToServer();
        co_await client.login(SmtpTestServer::kUser, SmtpTestServer::kPassword);
        // Caught inside the coroutine, so that quit() still runs and the session ends in order
        // after the refusal.
        try {
            co_await client.sendMail(QStringLiteral("gövde"), QStringLiteral("servis@firma.test"),
                                     QStringLiteral("Konu\r\nBcc: x@y.test"),
                                     QStringLiteral("ayse@musteri.test"));
        } catch (const SmtpException& error) {
            failure = error.message();
        }
        co_await client.quit();
    }());
    client.close();
    EXPECT_TRUE(failure.has_value());
    // With the line break let through, the subject would have added a Bcc header of its own; an
    // empty list shows that no part of the mail was delivered.
    EXPECT_TRUE(m_server.mails().isEmpty());
}
