#pragma once

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

#include <QCoroTask>

#include "utils/moved_on_error.h"
#include "widgets/one_write_at_a_time.h"
#include "widgets/still_shown.h"
#include "widgets/write_feedback.h"

// Shows `dialog` (taken over, `owner` its parent) and writes what `read()` makes of its answer
// with `write`. A write that fails says why (friendlyError's sentence in a snack on `owner`) and
// shows the same dialog again, still holding what was typed; one refused with MovedOnError
// closes it instead. `read` yields none to stop without
// writing. Yields the stored value while `owner` is still shown; none when the dialog was
// dismissed or `owner` went. `read` and `write` are std::functions: a coroutine frame in a
// header that kept a lambda's type would make GCC warn in every source that calls it.
// The snack's sentence follows `failurePrefix`. A caller whose lambdas hold copies (a record,
// a list) makes the task on a line of its own before awaiting it: GCC 12 destroys such
// copies twice when the lambdas are made inside the awaited call.
// While a write on `owner` waits the dialog is not shown and none is yielded; while this one's
// write waits `owner` takes no second press (OneWriteAtATime).
template <typename T, typename Answer>
QCoro::Task<std::optional<T>> writeFromDialog(QPointer<QWidget> owner, QPointer<QDialog> dialog,
                                              std::function<std::optional<Answer>()> read,
                                              std::function<QCoro::Task<T>(Answer)> write,
                                              QString failurePrefix = {})
{
    std::optional<T> stored;
    if (OneWriteAtATime::waits(owner)) {
        delete dialog.data();
        co_return stored;
    }
    while (!stored && dialog && dialog->exec() == QDialog::Accepted && isStillShown(owner)) {
        const std::optional<Answer> answer = read();
        if (!answer || !isStillShown(owner)) {
            break;
        }
        try {
            const OneWriteAtATime oneWrite(owner.data());
            stored.emplace(co_await write(*answer));
        } catch (const MovedOnError&) {
            // What was typed was meant for a record that is no longer as shown: no second try.
            showCaughtFailure(owner, failurePrefix);
            break;
        } catch (...) {
            showCaughtFailure(owner, failurePrefix);
        }
        if (!isStillShown(owner)) {
            stored.reset();
            break;
        }
    }
    delete dialog.data();
    co_return stored;
}

namespace WriteFromDialogDetail {
template <typename Answer>
QCoro::Task<bool> stored(std::function<QCoro::Task<>(Answer)> write, Answer answer)
{
    co_await write(std::move(answer));
    co_return true;
}
}  // namespace WriteFromDialogDetail

// The same for a write that yields nothing: whether it was stored while `owner` is still shown.
template <typename Answer>
QCoro::Task<bool> writeFromDialog(QPointer<QWidget> owner, QPointer<QDialog> dialog,
                                  std::function<std::optional<Answer>()> read,
                                  std::function<QCoro::Task<>(Answer)> write,
                                  QString failurePrefix = {})
{
    const std::optional<bool> stored = co_await writeFromDialog<bool, Answer>(
        std::move(owner), std::move(dialog), std::move(read),
        std::bind_front(&WriteFromDialogDetail::stored<Answer>, std::move(write)),
        std::move(failurePrefix));
    co_return stored.has_value();
}

// writeFromDialog, then `reload()` once something was stored (and so `owner` is still shown):
// the page reads again what the dialog's write changed.
template <typename T, typename Answer>
QCoro::Task<> writeFromDialogThenReload(QPointer<QWidget> owner, QPointer<QDialog> dialog,
                                        std::function<std::optional<Answer>()> read,
                                        std::function<QCoro::Task<T>(Answer)> write,
                                        std::function<QCoro::Task<>()> reload)
{
    const std::optional<T> stored =
        co_await writeFromDialog<T, Answer>(owner, dialog, std::move(read), std::move(write));
    if (stored) {
        co_await reload();
    }
}

// The same for a write that yields nothing.
template <typename Answer>
QCoro::Task<> writeFromDialogThenReload(QPointer<QWidget> owner, QPointer<QDialog> dialog,
                                        std::function<std::optional<Answer>()> read,
                                        std::function<QCoro::Task<>(Answer)> write,
                                        std::function<QCoro::Task<>()> reload)
{
    if (co_await writeFromDialog<Answer>(owner, dialog, std::move(read), std::move(write))) {
        co_await reload();
    }
}

// The same for a dialog that edits a record (`editing`) or makes a new one: its answer goes to
// `edit`, or to `add`, whose stored value the page reads again with the rest.
template <typename Added, typename Answer>
QCoro::Task<> addOrEditFromDialogThenReload(QPointer<QWidget> owner, QPointer<QDialog> dialog,
                                            bool editing,
                                            std::function<std::optional<Answer>()> read,
                                            std::function<QCoro::Task<>(Answer)> edit,
                                            std::function<QCoro::Task<Added>(Answer)> add,
                                            std::function<QCoro::Task<>()> reload)
{
    if (editing) {
        co_await writeFromDialogThenReload<Answer>(owner, dialog, std::move(read), std::move(edit),
                                                   std::move(reload));
    } else {
        co_await writeFromDialogThenReload<Added, Answer>(owner, dialog, std::move(read),
                                                          std::move(add), std::move(reload));
    }
}
