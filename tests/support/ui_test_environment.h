#pragma once

#include <QApplication>

#include "services/timer_source.h"
#include "support/fake_timer_source.h"
#include "support/test_environment.h"
#include "theme/app_theme.h"

// Widget tests: the test environment, the light theme applied, and hand-moved timers for the
// undo service and drafts.
class UiTestEnvironment : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        AppTheme::apply(*qApp, AppTheme::light());
        timers = &FakeTimerSource::install();
    }
    void TearDown() override
    {
        TimerSource::setInstance(nullptr);
        TestEnvironment::TearDown();
    }

    FakeTimerSource* timers = nullptr;
};
