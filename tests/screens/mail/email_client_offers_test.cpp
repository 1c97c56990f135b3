#include <QCoroTask>
#include <QTest>

#include <gtest/gtest.h>

#include "data/local_data_repository.h"
#include "db/database_helper.h"
#include "modules/module_settings_service.h"
#include "operations/client_offers.h"
#include "operations/mail_operations.h"
#include "providers/app_state.h"
#include "screens/mail/email_import_screen.h"
#include "screens/shell/app_sidebar.h"
#include "screens/shell/destination_pages.h"
#include "screens/shell/home_shell.h"
#include "screens/shell/shell_page.h"
#include "screens/shell/sidebar_model.h"
#include "server/orvo_server.h"
#include "services/email_account_service.h"
#include "services/favorites_service.h"
#include "services/navigation_table.h"
#include "services/notification_service.h"
#include "services/sidebar_bridge.h"
#include "support/office_login.h"
#include "support/recording_notifier.h"
#include "support/ui_test_environment.h"
#include "widgets/page_stack.h"

// The mailbox screen on this machine alone and on a client of the office server of this
// process: a client has no way into it.
class EmailOnClientTest : public UiTestEnvironment {
protected:
    void SetUp() override
    {
        UiTestEnvironment::SetUp();
        NotificationService::setInstance(
            std::make_unique<NotificationService>(std::make_unique<RecordingNotifier>()));
        DataRepository::setInstance(
            std::make_shared<LocalDataRepository>(DatabaseHelper::instance()));
        ModuleSettingsService::load();
        root = new PageStack(&window);
        window.resize(1200, 800);
        root->resize(window.size());
    }
    void TearDown() override
    {
        delete root;
        state.reset();
        OrvoServer::instance().stop();
        DataRepository::setInstance(nullptr);
        NotificationService::setInstance(nullptr);
        UiTestEnvironment::TearDown();
    }

    void openShell()
    {
        state = std::make_unique<AppState>();
        shell = new HomeShell(ShellContext{[] { return QList<Employee>(); }, state.get()});
        root->push(shell);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QStringList sidebarIds() const
    {
        QStringList ids;
        SidebarModel* model = shell->findChild<AppSidebar*>()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QString id = model->index(row).data(SidebarModel::IdRole).toString();
            if (!id.isEmpty()) {
                ids.append(id);
            }
        }
        return ids;
    }
    QString innerTitle() const
    {
        auto* page = qobject_cast<ShellPage*>(shell->innerStack()->top());
        return page ? page->title() : QString();
    }

    QWidget window;
    PageStack* root = nullptr;
    std::unique_ptr<AppState> state;
    QPointer<HomeShell> shell;
};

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

    EXPECT_FALSE(sidebarIds().contains(QStringLiteral("eposta")));
    EXPECT_TRUE(sidebarIds().contains(QStringLiteral("belgeler")));
    for (const SidebarGroup& group : shell->sidebarGroups()) {
        for (const SidebarDestination& destination : group.destinations) {
            EXPECT_NE(destination.id, QStringLiteral("eposta")) << group.title.toStdString();
        }
    }
    EXPECT_FALSE(SidebarBridge::tryNavigate(QStringLiteral("eposta")));
    EXPECT_FALSE(ClientOffers::offers(QStringLiteral("eposta")));

    // Asked by id all the same, it builds no mailbox screen.
    const auto eposta = NavigationTable::find(NavigationTable::sidebarGroups(true, true),
                                              QStringLiteral("eposta"));
    ASSERT_TRUE(eposta);
    std::unique_ptr<QWidget> page(DestinationPages::build(*eposta, state.get()));
    EXPECT_EQ(qobject_cast<EmailImportScreen*>(page.get()), nullptr);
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
