// A mail account is stored whole or not at all: when the new password cannot be kept, or the
// connection the save needs fails, the account stored before stays exactly as it was.
#include <QCoro/QCoroTask>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "operations/mail_operations.h"
#include "services/email_account_service.h"
#include "services/imap_client.h"
#include "services/smtp_account_service.h"
#include "services/smtp_client.h"
#include "data/task_result.h"
#include "support/build_paths.h"
#include "support/dovecot_test_server.h"
#include "support/failing_secure_store.h"
#include "support/smtp_test_server.h"
#include "support/test_environment.h"
#include "utils/memory_preference_store.h"

namespace {

// Runs six cases, each pairing one of two mail accounts with one of three ways a save can fail.
// The test stores an earlier account of both kinds, takes a snapshot of the preferences and both
// passwords, attempts a save that must fail, then checks the reason given and compares a second
// snapshot with the first. The fixture puts in a secure store whose writes can be refused on
// demand, and starts a local mail server only when the failure needs one to answer. The store and
// the clients' SSL settings are shared static state, so they are set per test.
enum class Account { mailbox, notifications };
enum class Failure { wrongPassword, closedPort, storeRefuses };

struct KeepCase {
    const char* label;
    Account account;
    Failure failure;
    // UTF-8 text, compared in full with what the save reports, so a reworded message fails the
    // case.
    const char* reason;
};

// gtest finds this through the argument's namespace and prints the label in place of the struct's
// raw bytes.
void PrintTo(const KeepCase& c, std::ostream* out)
{
    *out << c.label;
}

const char kStoreFailed[] = "Güvenli depo kullanılamadı: oturum veri yolu bulunamadı";

const KeepCase kCases[] = {
    {"mailboxWrongPassword", Account::mailbox, Failure::wrongPassword,
     "Kullanıcı adı veya şifre hatalı"},
    {"mailboxClosedPort", Account::mailbox, Failure::closedPort,
     "Sunucuya bağlanılamadı — adres/port doğru mu?"},
    {"mailboxStoreRefuses", Account::mailbox, Failure::storeRefuses, kStoreFailed},
    {"notificationsWrongPassword", Account::notifications, Failure::wrongPassword,
     "Kullanıcı adı veya şifre hatalı"},
    {"notificationsClosedPort", Account::notifications, Failure::closedPort,
     "Sunucuya bağlanılamadı — adres/port doğru mu?"},
    {"notificationsStoreRefuses", Account::notifications, Failure::storeRefuses, kStoreFailed},
};

class MailAccountKept : public TestEnvironment, public ::testing::WithParamInterface<KeepCase> {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        auto store = std::make_unique<WriteRefusingSecureStore>();
        // Borrowed pointer, taken before the move hands ownership to SecureStore; it is good only
        // while that instance stays installed.
        secrets = store.get();
        SecureStore::setInstance(std::move(store));
    }
    void TearDown() override
    {
        // The SSL settings are static and would outlive the fixture, so a later test would
        // otherwise inherit trust in this test's server.
        ImapClient::setSslConfiguration(std::nullopt);
        SmtpClient::setSslConfiguration(std::nullopt);
        TestEnvironment::TearDown();
    }

    // Every preference and both passwords.
    QVariantMap everythingStored()
    {
        QVariantMap all;
        for (const QString& key : preferences().keys()) {
            all.insert(key, preferences().value(key));
        }
        for (const QString& key :
             {QStringLiteral("email_password"), QStringLiteral("smtp_password")}) {
            // The prefix keeps a password apart from a preference of the same name. A password
            // that is absent is recorded as an empty string.
            all.insert(QStringLiteral("secure:") + key, secrets->read(key).value_or(QString()));
        }
        return all;
    }

    // Where the new account points and the password it gives, with the peer it needs started.
    struct Target {
        int port = 0;
        QString username;
        QString password;
    };
    Target target(const KeepCase& c)
    {
        // No server is started here, so the connection itself is what fails.
        if (c.failure == Failure::closedPort) {
            return {SmtpTestServer::deadPort(), QStringLiteral("yeni@firma.test"),
                    QStringLiteral("yeni şifre")};
        }
        // Only the refusing store gets the right password: the login must give no reason of its
        // own to fail, or the store's message would not be the one reported.
        const bool right = c.failure == Failure::storeRefuses;
        if (c.account == Account::mailbox) {
            const QString failure = imap.start();
            // EXPECT, because gtest's ASSERT macros return void and cannot be used in a function
            // that returns a Target.
            EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
            ImapClient::setSslConfiguration(imap.trustingConfiguration());
            return {imap.port(), DovecotTestServer::kUser,
                    right ? DovecotTestServer::kPassword : QStringLiteral("yanlış")};
        }
        const QString failure = smtp.start(BuildPaths::sourceDir() +
                                           QStringLiteral("/tests/support/smtp_test_server.py"));
        EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
        SmtpClient::setSslConfiguration(smtp.trustingConfiguration());
        return {smtp.port(), SmtpTestServer::kUser,
                right ? SmtpTestServer::kPassword : QStringLiteral("yanlış")};
    }

    // Runs the save the screen runs; the reason the user reads, or empty after a success.
    static QString save(Account account, const Target& to)
    {
        if (account == Account::mailbox) {
            MailOperations::MailboxInput input;
            input.host = QStringLiteral("127.0.0.1");
            input.port = to.port;
            input.username = to.username;
            input.password = to.password;
            // A mailbox connect can report its error in the result; the wrapper throws it, so both
            // accounts reach failureOf as a task that fails by exception.
            return failureOf(connect(std::move(input)));
        }
        MailOperations::NotificationInput input;
        input.host = QStringLiteral("127.0.0.1");
        input.port = to.port;
        input.username = to.username;
        input.password = to.password;
        return failureOf(MailOperations::saveAndTestNotifications(std::move(input)));
    }
    // The connect with its import's error thrown, as the store's failure is.
    static QCoro::Task<> connect(MailOperations::MailboxInput input)
    {
        // The input is taken by value, so the coroutine's frame owns it across the suspension.
        const EmailFetchResult result = co_await MailOperations::connectMailbox(std::move(input));
        if (result.error) {
            throw AppError(*result.error);
        }
    }

    WriteRefusingSecureStore* secrets = nullptr;
    DovecotTestServer imap;
    SmtpTestServer smtp;
};

TEST_P(MailAccountKept, AFailedSaveLeavesTheEarlierAccountAndPasswordAsTheyWere)
{
    const KeepCase& c = GetParam();
    // Both accounts are stored whichever one is saved later, so damage to the other one shows as
    // well.
    EmailAccountService::save(QStringLiteral("imap.eski.test"), QStringLiteral("eski şifre"), 143,
                              false, QStringLiteral("eski@firma.test"));
    EmailAccountService::setPosition(7, 3);
    EmailAccountService::setWebmailUrl(QStringLiteral("https://posta.eski.test"));
    SmtpAccountService::save(QStringLiteral("bildirim@eski.test"), QStringLiteral("smtp.eski.test"),
                             QStringLiteral("eski smtp şifre"), 587,
                             QStringLiteral("bildirim@eski.test"));
    SmtpAccountService::setEnabled(true);
    // Taken after the last setup write; anything stored later would count as a change made by the
    // failed save.
    const QVariantMap before = everythingStored();
    const Target to = target(c);
    // Switched on only now, since the earlier passwords had to be written first.
    secrets->refusing = c.failure == Failure::storeRefuses;

    // EXPECT lets the comparison below run even when the reason differs.
    EXPECT_EQ(save(c.account, to), QString::fromUtf8(c.reason));
    secrets->refusing = false;
    EXPECT_EQ(everythingStored(), before);
}

// The label becomes the end of the test's name, as in mailboxClosedPort, so labels must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Failures, MailAccountKept, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
