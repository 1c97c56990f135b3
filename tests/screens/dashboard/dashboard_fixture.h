#pragma once

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <memory>

#include <gtest/gtest.h>

#include "data/local_data_repository.h"
#include "db/database_helper.h"
#include "engine/category_store.h"
#include "modules/module_settings_service.h"
#include "providers/app_state.h"
#include "providers/tracked_types.h"
#include "screens/dashboard/today_briefing_card.h"
#include "services/backup_service.h"
#include "services/notification_service.h"
#include "support/recording_notifier.h"
#include "support/ui_test_environment.h"
#include "utils/clock.h"
#include "utils/memory_preference_store.h"
#include "widgets/page_stack.h"

// Dashboard cards over the stand-alone program's database with a real app state, under a root
// page stack as the program lays it; a fresh backup keeps the backup line out of the way.
class DashboardFixture : public UiTestEnvironment {
protected:
    void SetUp() override
    {
        UiTestEnvironment::SetUp();
        NotificationService::setInstance(
            std::make_unique<NotificationService>(std::make_unique<RecordingNotifier>()));
        DataRepository::setInstance(
            std::make_shared<LocalDataRepository>(DatabaseHelper::instance()));
        ModuleSettingsService::load();
        trackOnly(std::nullopt);
        preferences().setInt(QString(BackupService::kLastBackupKey), Clock::nowMs());
        state = std::make_unique<AppState>();
        root = new PageStack(&window);
    }
    void TearDown() override
    {
        delete root;
        root = nullptr;
        state.reset();
        DataRepository::setInstance(nullptr);
        NotificationService::setInstance(nullptr);
        ModuleSettingsService::load();
        UiTestEnvironment::TearDown();
    }

    void show(QWidget* page, int width = 600)
    {
        root->push(page);
        window.resize(width, 800);
        root->resize(window.size());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    static bool loaded(TodayBriefingCard* card)
    {
        return card && QTest::qWaitFor([card] { return !card->isLoading(); }, 5000);
    }

    // The texts of the labels named `name` under `root`, in creation order.
    static QStringList texts(QWidget* root, const char* name)
    {
        QStringList out;
        for (QLabel* label : root->findChildren<QLabel*>(QString::fromLatin1(name))) {
            out.append(label->text());
        }
        return out;
    }

    // The "Çöz" of the tile whose title holds `part`; null when none.
    static QPushButton* solveOf(TodayBriefingCard* card, const QString& part)
    {
        for (QWidget* tile : card->findChildren<QWidget*>(QStringLiteral("briefingTile"))) {
            auto* title = tile->findChild<QLabel*>(QStringLiteral("briefingTileTitle"));
            if (title && title->text().contains(part)) {
                return tile->findChild<QPushButton*>(QStringLiteral("briefingSolveButton"));
            }
        }
        return nullptr;
    }

    QWidget window;
    PageStack* root = nullptr;
    std::unique_ptr<AppState> state;
};
