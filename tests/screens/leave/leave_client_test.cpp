#include <QTest>

#include <gtest/gtest.h>

#include "data/local_data_repository.h"
#include "db/database_helper.h"
#include "modules/module_settings_service.h"
#include "operations/client_offers.h"
#include "providers/app_state.h"
#include "screens/leave/leave_list_screen.h"
#include "screens/performance/performance_list_screen.h"
#include "screens/persons/person_detail_sheet.h"
#include "screens/shell/app_sidebar.h"
#include "screens/shell/destination_pages.h"
#include "screens/shell/home_shell.h"
#include "screens/shell/sidebar_model.h"
#include "server/orvo_server.h"
#include "services/navigation_table.h"
#include "services/notification_service.h"
#include "services/sidebar_bridge.h"
#include "support/office_login.h"
#include "support/recording_notifier.h"
#include "support/ui_test_environment.h"
#include "widgets/page_stack.h"

namespace {

// The leave and performance areas on this machine alone and on a client of the office server
// of this process: a client has no way into either, the person sheet included.
class LeaveOnClientTest : public UiTestEnvironment {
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
        window.resize(1280, 720);
        root->resize(window.size());
        worker = DatabaseHelper::instance().persons().insertEmployee(
            Employee(QStringLiteral("Can Usta"), QStringLiteral("calisan")));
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
    bool sheetHasRow(const QString& title) const
    {
        PersonDetailSheet sheet(worker);
        return sheet.findChild<QWidget*>(QStringLiteral("destination_") + title) != nullptr;
    }
    std::unique_ptr<QWidget> built(const char* id) const
    {
        const auto destination = NavigationTable::find(NavigationTable::sidebarGroups(true, true),
                                                       QString::fromLatin1(id));
        EXPECT_TRUE(destination) << id;
        return std::unique_ptr<QWidget>(
            destination ? DestinationPages::build(*destination, state.get()) : nullptr);
    }

    QWidget window;
    PageStack* root = nullptr;
    std::unique_ptr<AppState> state;
    QPointer<HomeShell> shell;
    Employee worker;
};

TEST_F(LeaveOnClientTest, AloneTheSidebarAndThePersonSheetOpenBothAreas)
{
    openShell();
    EXPECT_TRUE(sidebarIds().contains(QStringLiteral("izin")));
    EXPECT_TRUE(sidebarIds().contains(QStringLiteral("performans")));
    ASSERT_TRUE(SidebarBridge::tryNavigate(QStringLiteral("izin")));
    EXPECT_TRUE(qobject_cast<LeaveListScreen*>(shell->innerStack()->top()));
    ASSERT_TRUE(SidebarBridge::tryNavigate(QStringLiteral("performans")));
    EXPECT_TRUE(qobject_cast<PerformanceListScreen*>(shell->innerStack()->top()));
    EXPECT_TRUE(sheetHasRow(QStringLiteral("İzin")));
    EXPECT_TRUE(sheetHasRow(QStringLiteral("Performans")));
}

TEST_F(LeaveOnClientTest, AClientHasNoWayIntoEitherArea)
{
    ASSERT_TRUE(logInToOffice(QStringLiteral("ofis"), QStringLiteral("patron")));
    openShell();
    for (const char* id : {"izin", "performans"}) {
        SCOPED_TRACE(id);
        const QString key = QString::fromLatin1(id);
        EXPECT_FALSE(ClientOffers::offers(key));
        EXPECT_FALSE(sidebarIds().contains(key));
        for (const SidebarGroup& group : shell->sidebarGroups()) {
            for (const SidebarDestination& destination : group.destinations) {
                EXPECT_NE(destination.id, key) << group.title.toStdString();
            }
        }
        EXPECT_FALSE(SidebarBridge::tryNavigate(key));
    }
    EXPECT_TRUE(sidebarIds().contains(QStringLiteral("puantaj")));
    // Asked by id all the same, neither list is built.
    EXPECT_EQ(qobject_cast<LeaveListScreen*>(built("izin").get()), nullptr);
    EXPECT_EQ(qobject_cast<PerformanceListScreen*>(built("performans").get()), nullptr);
    // The person sheet keeps the attendance row and drops both.
    EXPECT_TRUE(sheetHasRow(QStringLiteral("Puantaj")));
    EXPECT_FALSE(sheetHasRow(QStringLiteral("İzin")));
    EXPECT_FALSE(sheetHasRow(QStringLiteral("Performans")));
}

}  // namespace
