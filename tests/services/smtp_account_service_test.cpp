/*
 * Checks the mail account settings and what is built on them: whether a customer gets a message,
 * and the text of the message about a completed request. An account counts as present once host
 * and user name are both stored, while the password lives apart from them in the secure store. A
 * last test covers the seeding of checklist templates, which may run repeatedly without adding
 * copies.
 */
#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "modules/business_type.h"
#include "services/customer_notification_service.h"
#include "services/secure_store.h"
#include "services/servis_checklist_seeder.h"
#include "services/smtp_account_service.h"
#include "support/test_environment.h"
#include "utils/memory_preference_store.h"

using SmtpAccountServiceTest = TestEnvironment;

// Follows one account through its life: half entered, complete, saved through the service and
// cleared. Each step builds on the preferences left by the one before.
TEST_F(SmtpAccountServiceTest, AccountExistsFromSaveUntilClear)
{
    // A host without a user name is not enough, so loading gives nothing instead of a partly
    // filled account.
    preferences().setString(QStringLiteral("smtp_host"), QStringLiteral("smtp.firma.test"));
    EXPECT_EQ(SmtpAccountService::load(), std::nullopt);
    EXPECT_FALSE(SmtpAccountService::isConfigured());
    EXPECT_FALSE(SmtpAccountService::isEnabled());

    // With the user name the account is complete. The port was never stored and loads as 465, and
    // the last field takes over the user name.
    preferences().setString(QStringLiteral("smtp_username"), QStringLiteral("servis@firma.test"));
    EXPECT_EQ(
        SmtpAccountService::load(),
        (SmtpAccountSettings{"smtp.firma.test", 465, "servis@firma.test", "servis@firma.test"}));

    // Host and user name are trimmed, but the password keeps its spaces, since they may be part of
    // it. The blank first argument counts as not given, so the last field again loads as the user
    // name.
    SmtpAccountService::save(QStringLiteral("   "), QStringLiteral(" smtp.firma.test "),
                             QStringLiteral(" şifre "), 587, QStringLiteral(" servis@firma.test "));
    SmtpAccountService::setEnabled(true);
    EXPECT_EQ(
        SmtpAccountService::load(),
        (SmtpAccountSettings{"smtp.firma.test", 587, "servis@firma.test", "servis@firma.test"}));
    EXPECT_EQ(SmtpAccountService::getPassword(), QStringLiteral(" şifre "));
    EXPECT_EQ(SecureStore::instance().read(QStringLiteral("smtp_password")),
              QStringLiteral(" şifre "));
    // The password must not also end up in the plain preferences.
    EXPECT_FALSE(preferences().contains(QStringLiteral("smtp_password")));

    // Clearing has to remove the switch and the password along with the address data; otherwise a
    // later account would start with leftovers.
    SmtpAccountService::clear();
    EXPECT_FALSE(SmtpAccountService::isConfigured());
    EXPECT_FALSE(SmtpAccountService::isEnabled());
    EXPECT_EQ(SmtpAccountService::getPassword(), std::nullopt);
}

// Both conditions must hold. Spaces around an address do not matter, but an address made only of
// spaces counts as none.
TEST_F(SmtpAccountServiceTest, ShouldSendNeedsTheSwitchAndAnAddress)
{
    const struct {
        std::optional<QString> email;
        bool enabled;
        bool expected;
    } cases[] = {
        {QStringLiteral("ayse@musteri.test"), true, true},
        {QStringLiteral("  ayse@musteri.test "), true, true},
        {QStringLiteral("   "), true, false},
        {std::nullopt, true, false},
        {QStringLiteral("ayse@musteri.test"), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CustomerNotificationService::shouldSend(c.email, c.enabled), c.expected)
            << c.email.value_or(QStringLiteral("<none>")).toStdString();
    }
}

TEST_F(SmtpAccountServiceTest, MailTextOfRequest42)
{
    // The two dates differ on purpose: the text must name 5 March, the completion, and not 1
    // March, the creation. Id 42 is padded to six digits, giving SRV-2025-000042, and 1450 is
    // written the Turkish way as 1.450,00.
    ServisTalebi talep(1);
    talep.id = 42;
    talep.olusturmaTs = QDateTime(QDate(2025, 3, 1), QTime(10, 0)).toMSecsSinceEpoch();
    talep.tamamlanmaTs = QDateTime(QDate(2025, 3, 5), QTime(15, 0)).toMSecsSinceEpoch();
    const auto [body, subject] = CustomerNotificationService::buildServisTamamlandiMaili(
        QStringLiteral("Kombi"), QStringLiteral("Ayşe Kaya"), talep, 1450);
    EXPECT_EQ(subject, QStringLiteral("Servis talebiniz tamamlandı — SRV-2025-000042"));
    // Compared as UTF-8 strings so that a failure prints the Turkish text in readable form.
    EXPECT_EQ(body.toStdString(),
              QStringLiteral("Sayın Ayşe Kaya,\n\nKombi ile ilgili servis talebiniz "
                             "(SRV-2025-000042) 5 Mart 2025 tarihinde tamamlanmıştır.\n\n"
                             "Toplam tutar: ₺1.450,00\n\nİlginiz için teşekkür ederiz.")
                  .toStdString());
}

TEST_F(SmtpAccountServiceTest, SectorSeedingTwiceAddsItsTemplatesOnce)
{
    const auto seeds = BusinessTypes::starterChecklists(BusinessType::teknikServis);
    // Without any starter lists the final comparison would be zero against zero and prove nothing.
    ASSERT_FALSE(seeds.empty());
    ServisChecklistSeeder::seedSectorChecklistTemplates(BusinessType::teknikServis);
    ServisChecklistSeeder::seedSectorChecklistTemplates(BusinessType::teknikServis);
    // Seeding another sector afterwards must leave the total unchanged as well.
    ServisChecklistSeeder::seedSectorChecklistTemplates(BusinessType::insaat);
    EXPECT_EQ(DatabaseHelper::instance().service().getServisChecklistSablonlari().size(),
              qsizetype(seeds.size()));
}
