#include <QCoroTask>
#include <QTest>

#include <gtest/gtest.h>

#include "db/database_helper.h"
#include "operations/mail_operations.h"
#include "screens/mail/email_import_screen.h"
#include "services/email_account_service.h"
#include "services/favorites_service.h"
#include "support/office_login.h"
#include "support/shell_test_environment.h"

// The mailbox screen on this machine alone and on a client of the office server of this
// process: a client has no way into it.
class EmailOnClientTest : public ShellTestEnvironment {};

TEST_F(EmailOnClientTest, AloneTheSidebarOpensTheMailboxScreen)
{
    FavoritesService::toggle(QStringLiteral("eposta"));
    openShell();
    EXPECT_EQ(sidebarIds().count(QStringLiteral("eposta")), 2);  // favourite and its group
    ASSERT_TRUE(SidebarBridge::tryNavigate(QStringLiteral("eposta")));
    EXPECT_TRUE(qobject_cast<EmailImportScreen*>(shell->innerStack()->top()));
    EXPECT_EQ(innerTitle(), QStringLiteral("E-posta"));
}

TEST_F(EmailOnClientTest, AClientHasNoWayIntoTheMailbox)
{
    FavoritesService::toggle(QStringLiteral("eposta"));
    ASSERT_TRUE(logInToOffice(QStringLiteral("ofis"), QStringLiteral("patron")));
    openShell();

    expectNoWayInto(QStringLiteral("eposta"));
    EXPECT_TRUE(sidebarIds().contains(QStringLiteral("belgeler")));

    // Asked by id all the same, it builds no mailbox screen.
    EXPECT_EQ(qobject_cast<EmailImportScreen*>(built(QStringLiteral("eposta")).get()), nullptr);
}

TEST_F(EmailOnClientTest, AClientsImportIsRefusedWithoutTouchingThePosition)
{
    EmailAccountService::save(QStringLiteral("127.0.0.1"), QStringLiteral("p"), 1, true,
                              QStringLiteral("belge@firma.test"));
    EmailAccountService::setLastUid(5);
    ASSERT_TRUE(logInToOffice(QStringLiteral("ofis"), QStringLiteral("patron")));
    const EmailFetchResult checked = QCoro::waitFor(MailOperations::checkMailbox({}));
    EXPECT_EQ(checked.error, QStringLiteral("E-postadan belge alma ofis bilgisayarında yapılır."));
    EXPECT_EQ(EmailAccountService::getLastUid(), 5);
}
