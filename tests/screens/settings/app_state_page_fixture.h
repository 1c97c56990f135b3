#pragma once

#include <memory>

#include "data/local_data_repository.h"
#include "db/database_helper.h"
#include "providers/app_state.h"
#include "screens/settings/settings_page_fixture.h"
#include "services/notification_service.h"
#include "support/background_work.h"
#include "support/recording_notifier.h"

// A settings page that works through a real AppState on the stand-alone program's database,
// with expiry warnings recorded instead of shown.
class AppStatePageFixture : public SettingsPageFixture {
protected:
    void SetUp() override
    {
        SettingsPageFixture::SetUp();
        NotificationService::setInstance(
            std::make_unique<NotificationService>(std::make_unique<RecordingNotifier>()));
        DataRepository::setInstance(
            std::make_shared<LocalDataRepository>(DatabaseHelper::instance()));
        state = std::make_unique<AppState>();
    }
    void TearDown() override
    {
        // The reads the screens started use the state, the repository and the clock.
        waitForBackgroundWork();
        delete stack;
        stack = nullptr;
        state.reset();
        DataRepository::setInstance(nullptr);
        NotificationService::setInstance(nullptr);
        SettingsPageFixture::TearDown();
    }

    DatabaseHelper& db() { return DatabaseHelper::instance(); }

    std::unique_ptr<AppState> state;
};
