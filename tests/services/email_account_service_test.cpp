/*
 * Checks how EmailAccountService stores a mail account and when it considers one to exist, which
 * depends on a non-empty user name. Some tests write preference keys directly to build partial
 * accounts, others go through save, and both read back through load and the getters. The password
 * is kept out of the preferences. The last imported UID goes with the user name: saving a
 * different name or clearing the account drops it, while the webmail address survives a clear.
 */
#include <gtest/gtest.h>

#include "services/email_account_service.h"
#include "services/secure_store.h"
#include "support/test_environment.h"
#include "utils/memory_preference_store.h"

namespace {

using Account = EmailAccountService;

class EmailAccountServiceTest : public TestEnvironment {};

TEST_F(EmailAccountServiceTest, HostAndPortWithoutUserNameAreNoAccount)
{
    preferences().setString(Account::kHostKey, QStringLiteral("imap.firma.com.tr"));
    preferences().setInt(Account::kPortKey, 143);
    EXPECT_EQ(Account::load(), std::nullopt);
    EXPECT_FALSE(Account::isConfigured());
    // An empty user name counts the same as a missing one.
    preferences().setString(Account::kUsernameKey, QString());
    EXPECT_EQ(Account::load(), std::nullopt);
}

TEST_F(EmailAccountServiceTest, SaveTrimsTextsKeepsThePasswordAsTypedAndLoadsItBack)
{
    // The arguments are host, password, port, SSL flag and user name; host and password are both
    // strings, so swapping them would still compile.
    Account::save(QStringLiteral("  imap.firma.com.tr "), QStringLiteral(" gizli şifre "), 143,
                  false, QStringLiteral(" muhasebe@firma.com.tr  "));

    EXPECT_EQ(Account::load(), (EmailAccountSettings{QStringLiteral("imap.firma.com.tr"), 143,
                                                     QStringLiteral("muhasebe@firma.com.tr")}));
    EXPECT_TRUE(Account::isConfigured());
    // The stored value is compared with false, so a missing key would fail here too.
    EXPECT_EQ(preferences().getBool(Account::kUseSslKey), false);
    // Spaces can be part of a password, so it is not trimmed like the other texts.
    EXPECT_EQ(Account::getPassword(), QStringLiteral(" gizli şifre "));
    EXPECT_FALSE(preferences().contains(Account::kPasswordKey));
}

TEST_F(EmailAccountServiceTest, StoredUserNameWithoutPortLoadsWithTheImapsPort)
{
    preferences().setString(Account::kUsernameKey, QStringLiteral("a@b.com"));
    const std::optional<EmailAccountSettings> account = Account::load();
    ASSERT_TRUE(account);
    // 993 is the standard port for IMAP over TLS.
    EXPECT_EQ(account->port, 993);
    // The missing host does not prevent loading; it comes back empty.
    EXPECT_EQ(account->host, QString());
}

// The user name saved second, and whether the last imported number survives that save.
struct UserNameCase {
    const char* label;
    const char* first;
    const char* second;
    bool keepsLastUid;
};

class LastUidOnSave : public EmailAccountServiceTest,
                      public ::testing::WithParamInterface<UserNameCase> {};

TEST_P(LastUidOnSave, OnlyAnotherTrimmedUserNameDropsTheLastNumber)
{
    const UserNameCase& c = GetParam();
    Account::save(QStringLiteral("imap.a.com"), QStringLiteral("p"), 993, true,
                  QString::fromUtf8(c.first));
    Account::setLastUid(4711);
    // The host changes in every case as well, so the Same cases also show that a new host alone
    // keeps the number.
    Account::save(QStringLiteral("imap.b.com"), QStringLiteral("p"), 993, true,
                  QString::fromUtf8(c.second));
    EXPECT_EQ(Account::getLastUid(), c.keepsLastUid ? 4711 : 0);
    // getLastUid gives 0 for a missing number, so the key is checked too, to tell removal from a
    // stored 0.
    EXPECT_EQ(preferences().contains(Account::kLastUidKey), c.keepsLastUid);
}

// SameWithSpaces matches once trimmed. CaseCounts differs only in the case of one letter, and that
// is enough to drop the number.
INSTANTIATE_TEST_SUITE_P(
    Names, LastUidOnSave,
    ::testing::Values(UserNameCase{"Same", "a@firma.com", "a@firma.com", true},
                      UserNameCase{"SameWithSpaces", "a@firma.com", "  a@firma.com ", true},
                      UserNameCase{"Changed", "a@firma.com", "b@firma.com", false},
                      UserNameCase{"CaseCounts", "a@firma.com", "A@firma.com", false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(EmailAccountServiceTest, FirstSaveKeepsANumberStoredBeforeAnyAccount)
{
    // No user name is stored yet, so the save that follows is not a change of user and the number
    // stays.
    Account::setLastUid(12);
    Account::save(QStringLiteral("h"), QStringLiteral("p"), 993, true, QStringLiteral("a@b.com"));
    EXPECT_EQ(Account::getLastUid(), 12);
}

TEST_F(EmailAccountServiceTest, ClearRemovesTheAccountAndPasswordButKeepsTheWebmailAddress)
{
    Account::save(QStringLiteral("h"), QStringLiteral("p"), 995, true, QStringLiteral("a@b.com"));
    Account::setLastUid(9);
    Account::setWebmailUrl(QStringLiteral("  https://posta.firma.com.tr "));
    Account::clear();

    for (const QLatin1String key : {Account::kHostKey, Account::kPortKey, Account::kUseSslKey,
                                    Account::kUsernameKey, Account::kLastUidKey}) {
        EXPECT_FALSE(preferences().contains(key)) << key.data();
    }
    // A removed password reads as nullopt, not as an empty string.
    EXPECT_EQ(Account::getPassword(), std::nullopt);
    EXPECT_EQ(Account::getLastUid(), 0);
    EXPECT_FALSE(Account::isConfigured());
    EXPECT_EQ(Account::getWebmailUrl(), QStringLiteral("https://posta.firma.com.tr"));
}

}  // namespace
