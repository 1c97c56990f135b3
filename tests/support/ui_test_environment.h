#pragma once

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include "services/timer_source.h"
#include "support/fake_timer_source.h"
#include "support/save_dialog_answer.h"
#include "support/test_environment.h"
#include "theme/app_theme.h"

// Widget tests: the test environment, the light theme applied, hand-moved timers for the undo
// service and drafts, and no save dialog that would wait for a user.
class UiTestEnvironment : public TestEnvironment {
protected:
    void SetUp() override
    {
        TestEnvironment::SetUp();
        AppTheme::apply(*qApp, AppTheme::light());
        timers = &FakeTimerSource::install();
        SaveDialogAnswer::answerDialogs();
    }
    void TearDown() override
    {
        SaveFileDialog::replace(nullptr);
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
