#include "widgets/write_feedback.h"

#include "utils/friendly_error.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"

QCoro::Task<bool> awaitWrite(QPointer<QWidget> owner, QCoro::Task<> write)
{
    try {
        co_await std::move(write);
    } catch (...) {
        if (isStillShown(owner)) {
            SnackBar::show(owner.data(), friendlyError(std::current_exception()));
        }
    }
    co_return isStillShown(owner);
}

QCoro::Task<> writeThenReload(QPointer<QWidget> owner, QCoro::Task<> write,
                              std::function<QCoro::Task<>()> reload)
{
    // Named before the test: GCC 12 lays out a coroutine without locals of its own wrongly when
    // a co_await sits in an if's condition, and the awaited task then resumes freed memory.
    const bool shown = co_await awaitWrite(std::move(owner), std::move(write));
    if (shown) {
        co_await reload();
    }
}
