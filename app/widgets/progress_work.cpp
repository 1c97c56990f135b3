/*
 * Runs a task behind a progress dialog and reduces its outcome to a bool, reporting a failure on
 * the owner.
 */
#include "widgets/progress_work.h"

#include "utils/friendly_error.h"
#include "widgets/progress_dialog.h"
#include "widgets/snack_bar.h"
#include "widgets/still_shown.h"
#include "widgets/text_notifier.h"

QCoro::Task<bool> awaitWithProgress(QPointer<QWidget> owner, QString text, QString failurePrefix,
                                    QCoro::Task<> work)
{
    // Lives in the coroutine's frame, so it lasts across the co_await for the dialog to follow.
    TextNotifier message(text);
    QPointer<ProgressDialog> dialog;
    if (owner) {
        dialog = new ProgressDialog(text.isEmpty() ? nullptr : &message, owner->window());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
    }
    std::optional<QString> failure;
    try {
        co_await std::move(work);
    } catch (...) {
        // Only noted here, so that success and failure both close the dialog before a snack bar
        // appears.
        failure = friendlyError(std::current_exception());
    }
    if (dialog) {
        dialog->finish();
    }
    if (!isStillShown(owner)) {
        co_return false;
    }
    if (failure) {
        SnackBar::show(owner.data(), failurePrefix + *failure);
        co_return false;
    }
    co_return true;
}
