#pragma once

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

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

    // The child of `root` with that object name; a missing one fails the test and gives null.
    template <typename T>
    static T* findIn(QWidget* root, const char* name)
    {
        auto* widget = root ? root->findChild<T*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    FakeTimerSource* timers = nullptr;
};
