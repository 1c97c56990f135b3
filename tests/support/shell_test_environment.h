#pragma once

#include <QPointer>
#include <QTest>
#include <QWidget>

#include <memory>

#include <gtest/gtest.h>

#include "data/local_data_repository.h"
#include "db/database_helper.h"
#include "modules/module_settings_service.h"
#include "operations/client_offers.h"
#include "providers/app_state.h"
#include "screens/shell/app_sidebar.h"
#include "screens/shell/destination_pages.h"
#include "screens/shell/home_shell.h"
#include "screens/shell/sidebar_model.h"
#include "server/orvo_server.h"
#include "services/navigation_table.h"
#include "services/notification_service.h"
#include "services/sidebar_bridge.h"
#include "support/background_work.h"
#include "support/recording_notifier.h"
#include "support/ui_test_environment.h"
#include "widgets/page_stack.h"
#include "widgets/shell_page.h"

// The whole shell in a 1280×720 window over this machine's database, for tests of the ways into
// screens alone and as a client of the office server of this process (log in first with
// `logInToOffice`, then `openShell`).
class ShellTestEnvironment : public UiTestEnvironment {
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
    }
    void TearDown() override
    {
        // The reads the screens started use the state, the repository and the clock.
        waitForBackgroundWork();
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
    // The destinations the sidebar lists, favourites included.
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
    // The page the destination builds when asked by id, whatever the sidebar shows.
    std::unique_ptr<QWidget> built(const QString& id) const
    {
        const auto destination =
            NavigationTable::find(NavigationTable::sidebarGroups(true, true), id);
        EXPECT_TRUE(destination) << id.toStdString();
        return std::unique_ptr<QWidget>(
            destination ? DestinationPages::build(*destination, state.get()) : nullptr);
    }
    // No way into `id` on this machine: not offered, not in the sidebar nor its groups, and
    // navigating to it does nothing.
    void expectNoWayInto(const QString& id) const
    {
        SCOPED_TRACE(id.toStdString());
        EXPECT_FALSE(ClientOffers::offers(id));
        EXPECT_FALSE(sidebarIds().contains(id));
        for (const SidebarGroup& group : shell->sidebarGroups()) {
            for (const SidebarDestination& destination : group.destinations) {
                EXPECT_NE(destination.id, id) << group.title.toStdString();
            }
        }
        EXPECT_FALSE(SidebarBridge::tryNavigate(id));
    }

    QWidget window;
    PageStack* root = nullptr;
    std::unique_ptr<AppState> state;
    QPointer<HomeShell> shell;
};
