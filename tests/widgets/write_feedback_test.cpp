#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>

#include <gtest/gtest.h>

#include <QCoroTimer>

#include "support/ui_test_environment.h"
#include "utils/app_error.h"
#include "widgets/snack_bar.h"
#include "widgets/write_feedback.h"

namespace {

// A write that ends after a short wait, failing with `failure` when it is set.
QCoro::Task<> writeOf(std::exception_ptr failure)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    if (failure) {
        std::rethrow_exception(failure);
    }
}
// The same write yielding what it stored.
QCoro::Task<int> storedOf(std::exception_ptr failure)
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(5));
    if (failure) {
        std::rethrow_exception(failure);
    }
    co_return 7;
}

class WriteFeedbackTest : public UiTestEnvironment {};

TEST_F(WriteFeedbackTest, AFailureShowsOnAPageStillShownAndTheAnswerSaysWhetherToReadAgain)
{
    const auto refused = std::make_exception_ptr(AppError(QStringLiteral("Kayıt reddedildi")));
    struct Case {
        const char* label;
        bool fails;
        bool valued;
        bool hiddenMeanwhile;
        bool shownAfter;
        QString snack;
    };
    const Case cases[] = {
        {"stored", false, false, false, true, {}},
        {"stored with a value", false, true, false, true, {}},
        {"failed", true, false, false, true, QStringLiteral("Kayıt reddedildi")},
        {"failed with a value", true, true, false, true, QStringLiteral("Kayıt reddedildi")},
        {"failed on a hidden page", true, false, true, false, {}},
        {"failed with a value on a hidden page", true, true, true, false, {}},
        {"stored on a hidden page", false, true, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        QWidget window;
        window.resize(480, 320);
        auto* page = new QWidget(&window);
        page->resize(480, 320);
        window.show();
        const std::exception_ptr failure = c.fails ? refused : nullptr;
        QCoro::Task<bool> running = c.valued
                                        ? awaitWrite(QPointer<QWidget>(page), storedOf(failure))
                                        : awaitWrite(QPointer<QWidget>(page), writeOf(failure));
        if (c.hiddenMeanwhile) {
            window.hide();
        }
        EXPECT_EQ(QCoro::waitFor(std::move(running)), c.shownAfter);
        const SnackBar* bar = SnackBar::current(page);
        EXPECT_EQ(bar ? bar->text() : QString(), c.snack);
    }
}

}  // namespace
