// Both mail accounts change their password first: a secure store that refuses the change
// leaves every stored preference and password as it was.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "services/email_account_service.h"
#include "services/smtp_account_service.h"
#include "support/failing_secure_store.h"
#include "support/test_environment.h"
#include "utils/memory_preference_store.h"

namespace {

// One change of an account, stored as a call so that the same test body can run saves and clears
// alike.
struct ChangeCase {
    const char* label;
    std::function<void()> change;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ChangeCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const ChangeCase& c, std::ostream* out)
{
    *out << c.label;
}

// The saves use values that differ from those the test stores first, so a single preference
// written too early shows in the comparison.
const ChangeCase kCases[] = {
    {"mailboxSave",
     [] {
         EmailAccountService::save(QStringLiteral("imap.yeni.test"), QStringLiteral("yeni"), 993,
                                   true, QStringLiteral("yeni@firma.test"));
     }},
    {"mailboxClear", [] { EmailAccountService::clear(); }},
    {"notificationsSave",
     [] {
         SmtpAccountService::save(QString(), QStringLiteral("smtp.yeni.test"),
                                  QStringLiteral("yeni"), 465, QStringLiteral("yeni@firma.test"));
     }},
    {"notificationsClear", [] { SmtpAccountService::clear(); }},
};

// TestEnvironment is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base.
class SecretFirst : public TestEnvironment, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(SecretFirst, ARefusedPasswordChangesNothing)
{
    auto store = std::make_unique<WriteRefusingSecureStore>();
    // The raw pointer is taken before the store is handed over, because the flag has to be set
    // later on an object the test no longer owns.
    WriteRefusingSecureStore* secrets = store.get();
    SecureStore::setInstance(std::move(store));
    EmailAccountService::save(QStringLiteral("imap.eski.test"), QStringLiteral("eski"), 143, false,
                              QStringLiteral("eski@firma.test"));
    EmailAccountService::setPosition(7, 3);
    SmtpAccountService::save(QString(), QStringLiteral("smtp.eski.test"),
                             QStringLiteral("eski smtp"), 587, QStringLiteral("eski@firma.test"));
    SmtpAccountService::setEnabled(true);
    // Collects the preferences by their present keys, so an added or removed key counts as a
    // difference too. The passwords are read through their getters, and both must exist when this
    // runs, as the optionals are dereferenced.
    const auto everything = [&] {
        QVariantMap all;
        for (const QString& key : preferences().keys()) {
            all.insert(key, preferences().value(key));
        }
        all.insert(QStringLiteral("email_password"), *EmailAccountService::getPassword());
        all.insert(QStringLiteral("smtp_password"), *SmtpAccountService::getPassword());
        return all;
    };
    const QVariantMap before = everything();

    // Set after the snapshot; the saves above need a store that still accepts writes.
    secrets->refusing = true;
    EXPECT_THROW(GetParam().change(), PlatformError);
    // This proves the order inside the services: had a preference been written before the
    // password, the exception would have left it changed.
    EXPECT_EQ(everything(), before);
}

INSTANTIATE_TEST_SUITE_P(Changes, SecretFirst, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
