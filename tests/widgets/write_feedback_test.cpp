#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

#include <gtest/gtest.h>

#include <QCoroTimer>

#include "support/ui_test_environment.h"
#include "utils/app_error.h"
#include "widgets/one_write_at_a_time.h"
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

// Work without a value told as the value storedOf yields: 7 when it was done.
QCoro::Task<std::optional<int>> doneAsStored(QCoro::Task<bool> done)
{
    const bool wasDone = co_await std::move(done);
    co_return wasDone ? std::optional<int>(7) : std::nullopt;
}

// A page shown in its window until the window is hidden.
struct ShownPage {
    ShownPage()
    {
        window.resize(480, 320);
        page->resize(480, 320);
        window.show();
    }
    QWidget window;
    QWidget* page = new QWidget(&window);
};

// A dialog answering the number it was made with, when there is one.
class NumberDialog : public QDialog {
public:
    NumberDialog(std::optional<int> number, QWidget* parent) : QDialog(parent), m_number(number) {}
    std::optional<int> number() const { return m_number; }

private:
    std::optional<int> m_number;
};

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
        ShownPage shown;
        QWidget* page = shown.page;
        const std::exception_ptr failure = c.fails ? refused : nullptr;
        QCoro::Task<bool> running = c.valued
                                        ? awaitWrite(QPointer<QWidget>(page), storedOf(failure))
                                        : awaitWrite(QPointer<QWidget>(page), writeOf(failure));
        if (c.hiddenMeanwhile) {
            shown.window.hide();
        }
        EXPECT_EQ(QCoro::waitFor(std::move(running)), c.shownAfter);
        const SnackBar* bar = SnackBar::current(page);
        EXPECT_EQ(bar ? bar->text() : QString(), c.snack);
    }
}

// Each step of writeThenReload really waits, as a write to the file and a read on the reader do:
// the step's own frame must outlive both waits.
TEST_F(WriteFeedbackTest, AWriteThatWaitsIsFollowedByAReadThatWaitsWhileThePageIsShown)
{
    const auto refused = std::make_exception_ptr(AppError(QStringLiteral("Kayıt reddedildi")));
    struct Case {
        const char* label;
        bool fails;
        bool valued;
        bool hiddenMeanwhile;
        int reloads;
        QString snack;
    };
    const Case cases[] = {
        {"stored", false, false, false, 1, {}},
        {"stored with a value", false, true, false, 1, {}},
        {"failed", true, false, false, 1, QStringLiteral("Kayıt reddedildi")},
        {"stored on a hidden page", false, false, true, 0, {}},
        {"failed with a value on a hidden page", true, true, true, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ShownPage shown;
        QWidget* page = shown.page;
        int reloads = 0;
        const auto reload = [&reloads]() -> QCoro::Task<> {
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
            ++reloads;
        };
        const std::exception_ptr failure = c.fails ? refused : nullptr;
        QCoro::Task<> running =
            c.valued ? writeThenReload(QPointer<QWidget>(page), storedOf(failure), reload)
                     : writeThenReload(QPointer<QWidget>(page), writeOf(failure), reload);
        if (c.hiddenMeanwhile) {
            shown.window.hide();
        }
        QCoro::waitFor(std::move(running));
        EXPECT_EQ(reloads, c.reloads);
        const SnackBar* bar = SnackBar::current(page);
        EXPECT_EQ(bar ? bar->text() : QString(), c.snack);
    }
}

// Work that reads its list again only once it was done: the failure says why after its prefix
// and the page stays as it was read; the read after the work takes no press on the page either,
// as the one after writeThenReload's write.
TEST_F(WriteFeedbackTest, WorkDoneIsFollowedByAReadDuringWhichThePageTakesNoPress)
{
    const auto refused = std::make_exception_ptr(AppError(QStringLiteral("Kayıt reddedildi")));
    struct Case {
        const char* label;
        bool fails;
        bool valued;
        bool hiddenMeanwhile;
        bool done;
        int reloads;
        QString snack;
    };
    const Case cases[] = {
        {"done", false, false, false, true, 1, {}},
        {"done with a value", false, true, false, true, 1, {}},
        {"failed", true, false, false, false, 0, QStringLiteral("Hata: Kayıt reddedildi")},
        {"failed with a value", true, true, false, false, 0,
         QStringLiteral("Hata: Kayıt reddedildi")},
        {"done on a hidden page", false, true, true, false, 0, {}},
        {"failed on a hidden page", true, false, true, false, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ShownPage shown;
        QWidget* page = shown.page;
        int reloads = 0;
        bool pressableDuringRead = false;
        const auto reload = [&reloads, &pressableDuringRead, page]() -> QCoro::Task<> {
            co_await QCoro::sleepFor(std::chrono::milliseconds(5));
            pressableDuringRead = pressableDuringRead || !OneWriteAtATime::waits(page);
            ++reloads;
        };
        const std::exception_ptr failure = c.fails ? refused : nullptr;
        QCoro::Task<bool> running = c.valued
                                        ? doneThenReload(QPointer<QWidget>(page), storedOf(failure),
                                                         reload, QStringLiteral("Hata: "))
                                        : doneThenReload(QPointer<QWidget>(page), writeOf(failure),
                                                         reload, QStringLiteral("Hata: "));
        if (c.hiddenMeanwhile) {
            shown.window.hide();
        }
        EXPECT_EQ(QCoro::waitFor(std::move(running)), c.done);
        EXPECT_EQ(reloads, c.reloads);
        EXPECT_FALSE(pressableDuringRead);
        EXPECT_FALSE(OneWriteAtATime::waits(page));
        const SnackBar* bar = SnackBar::current(page);
        EXPECT_EQ(bar ? bar->text() : QString(), c.snack);
    }
}

// What an action goes on with: the value (or, for work without one, that it was done) on a
// page still shown; none after a failure, which shows after its prefix, or when the page went
// meanwhile.
TEST_F(WriteFeedbackTest, AValueIsTakenOnlyByAPageStillShownAndAFailureSaysWhy)
{
    const auto refused = std::make_exception_ptr(AppError(QStringLiteral("Kayıt reddedildi")));
    struct Case {
        const char* label;
        bool fails;
        QString prefix;
        bool hiddenMeanwhile;
        std::optional<int> value;
        QString snack;
    };
    const Case cases[] = {
        {"read", false, {}, false, 7, {}},
        {"failed", true, {}, false, std::nullopt, QStringLiteral("Kayıt reddedildi")},
        {"failed, with a prefix", true, QStringLiteral("Hata: "), false, std::nullopt,
         QStringLiteral("Hata: Kayıt reddedildi")},
        {"read for a hidden page", false, {}, true, std::nullopt, {}},
        {"failed on a hidden page", true, QStringLiteral("Hata: "), true, std::nullopt, {}},
    };
    // The value awaited, work without one, and work whose value is not needed (told as done).
    enum class Way { value, noValue, valueNotNeeded };
    const std::pair<Way, const char*> ways[] = {{Way::value, ", a value"},
                                                {Way::noValue, ", no value"},
                                                {Way::valueNotNeeded, ", a value not needed"}};
    for (const auto& [way, wayLabel] : ways) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.label) + wayLabel);
            ShownPage shown;
            QWidget* page = shown.page;
            const std::exception_ptr failure = c.fails ? refused : nullptr;
            QCoro::Task<std::optional<int>> running =
                way == Way::value ? awaitValue(QPointer<QWidget>(page), storedOf(failure), c.prefix)
                : way == Way::noValue
                    ? doneAsStored(awaitDone(QPointer<QWidget>(page), writeOf(failure), c.prefix))
                    : doneAsStored(awaitDone(QPointer<QWidget>(page), storedOf(failure), c.prefix));
            if (c.hiddenMeanwhile) {
                shown.window.hide();
            }
            EXPECT_EQ(QCoro::waitFor(std::move(running)), c.value);
            const SnackBar* bar = SnackBar::current(page);
            EXPECT_EQ(bar ? bar->text() : QString(), c.snack);
        }
    }
}

// A record read again to refresh its page reaches the page while it is in its place, its window
// shown or only hidden in the tray; not a page taken off its place. A failure keeps what the
// page holds and says why.
TEST_F(WriteFeedbackTest, ARefreshReachesAPageInItsPlaceEvenInAHiddenWindow)
{
    const auto refused = std::make_exception_ptr(AppError(QStringLiteral("Kayıt okunamadı")));
    struct Case {
        const char* label;
        bool fails;
        std::function<void(ShownPage&)> meanwhile;
        std::optional<int> value;
        QString snack;
    };
    const Case cases[] = {
        {"shown", false, [](ShownPage&) {}, 7, {}},
        {"the window hidden", false, [](ShownPage& shown) { shown.window.hide(); }, 7, {}},
        {"taken off its place",
         false,
         [](ShownPage& shown) {
             shown.page->hide();
             shown.page->setParent(nullptr);
         },
         std::nullopt,
         {}},
        {"failed", true, [](ShownPage&) {}, std::nullopt, QStringLiteral("Kayıt okunamadı")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ShownPage shown;
        QWidget* page = shown.page;
        QCoro::Task<std::optional<int>> running =
            awaitRefresh(QPointer<QWidget>(page), storedOf(c.fails ? refused : nullptr));
        c.meanwhile(shown);
        EXPECT_EQ(QCoro::waitFor(std::move(running)), c.value);
        const SnackBar* bar = SnackBar::current(page);
        EXPECT_EQ(bar ? bar->text() : QString(), c.snack);
        if (!page->parentWidget()) {
            delete page;
        }
    }
}

// A dialog's answer is taken only when it was accepted and the page that opened it is still
// shown once it closed; the dialog, a child of the page, is gone by then.
TEST_F(WriteFeedbackTest, ADialogsAnswerIsTakenOnlyWhenAcceptedOnAPageStillShown)
{
    struct Case {
        const char* label;
        std::optional<int> number;
        bool accepted;
        bool hiddenMeanwhile;
        std::optional<int> answer;
    };
    const Case cases[] = {
        {"accepted", 7, true, false, 7},
        {"accepted with nothing chosen", std::nullopt, true, false, std::nullopt},
        {"closed without an answer", 7, false, false, std::nullopt},
        {"accepted after the page went", 7, true, true, std::nullopt},
        {"closed after the page went", 7, false, true, std::nullopt},
    };
    for (const bool plainRead : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.label) + (plainRead ? ", read as a number" : ""));
            ShownPage shown;
            QWidget* page = shown.page;
            QPointer<QDialog> opened;
            QTimer::singleShot(0, [&] {
                opened = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                ASSERT_NE(opened, nullptr);
                EXPECT_EQ(opened->parentWidget(), page);
                if (c.hiddenMeanwhile) {
                    shown.window.hide();
                }
                c.accepted ? opened->accept() : opened->reject();
            });
            // A read yielding a plain number tells "nothing chosen" as -1.
            const std::optional<int> answer =
                plainRead
                    ? askDialog<NumberDialog>(
                          page,
                          [](const NumberDialog& dialog) { return dialog.number().value_or(-1); },
                          c.number)
                    : askDialog<NumberDialog>(page, &NumberDialog::number, c.number);
            const std::optional<int> expected =
                plainRead && c.answer == std::nullopt && c.accepted && !c.hiddenMeanwhile
                    ? std::optional<int>(-1)
                    : c.answer;
            EXPECT_EQ(answer, expected);
            EXPECT_TRUE(opened.isNull());
            EXPECT_TRUE(page->findChildren<QDialog*>().isEmpty());
        }
    }
}

// A page closed while its question is open takes the dialog with it: no answer, and nothing
// freed twice.
TEST_F(WriteFeedbackTest, APageClosedDuringItsQuestionTakesTheDialogAndGivesNoAnswer)
{
    struct Case {
        const char* label;
        bool acceptedFirst;
    };
    const Case cases[] = {
        {"closed while asking", false},
        {"closed as the answer came", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ShownPage shown;
        QPointer<QWidget> page = shown.page;
        QPointer<QDialog> opened;
        QTimer::singleShot(0, [&] {
            opened = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(opened, nullptr);
            if (c.acceptedFirst) {
                opened->accept();
            }
            delete page.data();
        });
        const std::optional<int> answer = askDialog<NumberDialog>(page, &NumberDialog::number, 7);
        EXPECT_EQ(answer, std::nullopt);
        EXPECT_TRUE(page.isNull());
        EXPECT_TRUE(opened.isNull());
    }
}

// A write behind a question is made only on yes while the page is still shown; once made it
// goes on as writeThenReload: its failure says why, and the page reads again.
TEST_F(WriteFeedbackTest, AWriteBehindAQuestionIsMadeOnlyOnYesWhileThePageIsShown)
{
    const auto refused = std::make_exception_ptr(AppError(QStringLiteral("Kayıt reddedildi")));
    struct Case {
        const char* label;
        bool yes;
        bool hiddenWhileAsking;
        bool fails;
        int writes;
        int reloads;
        QString snack;
    };
    const Case cases[] = {
        {"yes", true, false, false, 1, 1, {}},
        {"yes, refused", true, false, true, 1, 1, QStringLiteral("Kayıt reddedildi")},
        {"no", false, false, false, 0, 0, {}},
        {"yes on a page hidden while asking", true, true, false, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ShownPage shown;
        QWidget* page = shown.page;
        int writes = 0;
        int reloads = 0;
        QString asked;
        QTimer::singleShot(0, [&] {
            auto* question = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(question, nullptr);
            asked = question->windowTitle();
            if (c.hiddenWhileAsking) {
                shown.window.hide();
            }
            c.yes ? question->accept() : question->reject();
        });
        const std::exception_ptr failure = c.fails ? refused : nullptr;
        QCoro::waitFor(confirmThenReload(
            page,
            {QStringLiteral("Silinsin mi?"), QStringLiteral("Kayıt silinecek."),
             QStringLiteral("Sil")},
            [&writes, failure] {
                ++writes;
                return writeOf(failure);
            },
            [&reloads]() -> QCoro::Task<> {
                ++reloads;
                co_return;
            }));
        EXPECT_EQ(asked, QStringLiteral("Silinsin mi?"));
        EXPECT_EQ(writes, c.writes);
        EXPECT_EQ(reloads, c.reloads);
        const SnackBar* bar = SnackBar::current(page);
        EXPECT_EQ(bar ? bar->text() : QString(), c.snack);
    }
}

}  // namespace
