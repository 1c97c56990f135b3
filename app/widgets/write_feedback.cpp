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
