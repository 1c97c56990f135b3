#include "widgets/write_feedback.h"

#include "utils/friendly_error.h"
#include "widgets/confirm_question.h"
#include "widgets/snack_bar.h"

void showCaughtFailure(const QPointer<QWidget>& owner, const QString& prefix)
{
    if (isStillShown(owner)) {
        SnackBar::show(owner.data(), prefix + friendlyError(std::current_exception()));
    }
}

QCoro::Task<bool> awaitWrite(QPointer<QWidget> owner, QCoro::Task<> write)
{
    const OneWriteAtATime oneWrite(owner.data());
    try {
        co_await std::move(write);
    } catch (...) {
        showCaughtFailure(owner);
    }
    co_return isStillShown(owner);
}

QCoro::Task<bool> awaitDone(QPointer<QWidget> owner, QCoro::Task<> work, QString failurePrefix)
{
    const OneWriteAtATime oneWrite(owner.data());
    bool done = true;
    try {
        co_await std::move(work);
    } catch (...) {
        done = false;
        showCaughtFailure(owner, failurePrefix);
    }
    co_return done&& isStillShown(owner);
}

QCoro::Task<> writeThenReload(QPointer<QWidget> owner, QCoro::Task<> write,
                              std::function<QCoro::Task<>()> reload)
{
    // Named before the test: GCC 12 lays out a coroutine without locals of its own wrongly when
    // a co_await sits in an if's condition, and the awaited task then resumes freed memory.
    const OneWriteAtATime oneWrite(owner.data());
    const bool shown = co_await awaitWrite(std::move(owner), std::move(write));
    if (shown) {
        co_await reload();
    }
}

QCoro::Task<bool> doneThenReload(QPointer<QWidget> owner, QCoro::Task<> work,
                                 std::function<QCoro::Task<>()> reload, QString failurePrefix)
{
    // Held through the read as well: a press meanwhile would act on what the work changed.
    const OneWriteAtATime oneWrite(owner.data());
    const bool done =
        co_await awaitDone(std::move(owner), std::move(work), std::move(failurePrefix));
    if (done) {
        co_await reload();
    }
    co_return done;
}

QCoro::Task<> confirmThenReload(QPointer<QWidget> owner, WriteQuestion question,
                                std::function<QCoro::Task<>()> write,
                                std::function<QCoro::Task<>()> reload)
{
    const bool yes = confirmQuestion(owner.data(), question.title, question.text, question.yesLabel,
                                     question.danger);
    if (!yes || !isStillShown(owner)) {
        co_return;
    }
    // Named before it is awaited: a task made inside the awaited call trips GCC 12, as does a
    // question made inside a caller's awaited call (callers return this task instead).
    QCoro::Task<> writing = write();
    co_await writeThenReload(owner, std::move(writing), std::move(reload));
}
