#pragma once

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include <QCoroTask>

#include "utils/moved_on_error.h"
#include "widgets/one_write_at_a_time.h"
#include "widgets/still_shown.h"

// Awaits a screen's write. A failure shows friendlyError's sentence in a snack bar on `owner`
// while it is still shown; yields whether `owner` is still shown afterwards, so the caller
// knows whether to reload. `owner` takes no second press while the write waits
// (OneWriteAtATime), as with every write step below.
QCoro::Task<bool> awaitWrite(QPointer<QWidget> owner, QCoro::Task<> write);

// Inside a catch: `prefix` and friendlyError's sentence in a snack bar on `owner` while it is
// still shown.
void showCaughtFailure(const QPointer<QWidget>& owner, const QString& prefix = {});

namespace WriteFeedbackDetail {
template <typename T>
QCoro::Task<> withoutValue(QCoro::Task<T> write)
{
    co_await std::move(write);
}

// What askDialog yields for a dialog read as T: an optional of it, one level only.
template <typename T>
struct Answer {
    using type = std::optional<T>;
};
template <typename T>
struct Answer<std::optional<T>> {
    using type = std::optional<T>;
};
template <typename Read, typename Dialog>
using AnswerOf = typename Answer<std::decay_t<std::invoke_result_t<Read&, Dialog&>>>::type;

// `work`'s value while `stillThere(owner)`; none after a failure, shown on `owner` after `prefix`.
template <typename T>
QCoro::Task<std::optional<T>> valueIf(QPointer<QWidget> owner, QCoro::Task<T> work, QString prefix,
                                      bool (*stillThere)(const QPointer<QWidget>&))
{
    std::optional<T> value;
    try {
        value.emplace(co_await std::move(work));
    } catch (...) {
        showCaughtFailure(owner, prefix);
    }
    if (!stillThere(owner)) {
        co_return std::nullopt;
    }
    co_return value;
}
}  // namespace WriteFeedbackDetail

// The same for a write that yields what it stored: the caller reads its list again instead.
template <typename T>
QCoro::Task<bool> awaitWrite(QPointer<QWidget> owner, QCoro::Task<T> write)
{
    co_return co_await awaitWrite(std::move(owner),
                                  WriteFeedbackDetail::withoutValue(std::move(write)));
}

// Awaits `write` as awaitWrite does, then `reload()` while `owner` is still shown: the one
// write-then-read-again step of the screens. No press reaches `owner` until the read is done, so
// nothing is pressed on what the write already changed. A screen calls it rather than awaiting
// awaitWrite in a condition (see the .cpp).
QCoro::Task<> writeThenReload(QPointer<QWidget> owner, QCoro::Task<> write,
                              std::function<QCoro::Task<>()> reload);

// The same for a write that yields what it stored.
template <typename T>
QCoro::Task<> writeThenReload(QPointer<QWidget> owner, QCoro::Task<T> write,
                              std::function<QCoro::Task<>()> reload)
{
    return writeThenReload(std::move(owner), WriteFeedbackDetail::withoutValue(std::move(write)),
                           std::move(reload));
}

// Awaits `work` as awaitDone does (its failure's sentence after `failurePrefix`), then, only when
// it was done, `reload()` while `owner` is still shown; no press reaches `owner` until that read
// is done either. Yields whether the work was done; after a failure the page stays as it was
// read, as for a dialog shown again as typed.
QCoro::Task<bool> doneThenReload(QPointer<QWidget> owner, QCoro::Task<> work,
                                 std::function<QCoro::Task<>()> reload, QString failurePrefix = {});

// The same for work that yields what it stored.
template <typename T>
QCoro::Task<bool> doneThenReload(QPointer<QWidget> owner, QCoro::Task<T> work,
                                 std::function<QCoro::Task<>()> reload, QString failurePrefix = {})
{
    return doneThenReload(std::move(owner), WriteFeedbackDetail::withoutValue(std::move(work)),
                          std::move(reload), std::move(failurePrefix));
}

// The question before a write that cannot be taken back, in confirmQuestion's words.
struct WriteQuestion {
    QString title;
    QString text;
    QString yesLabel;
    bool danger = false;
};
// Asks `question` over `owner`; on yes, while `owner` is still shown, makes the write with
// `write()` only then and goes on as writeThenReload. A question dismissed writes nothing.
QCoro::Task<> confirmThenReload(QPointer<QWidget> owner, WriteQuestion question,
                                std::function<QCoro::Task<>()> write,
                                std::function<QCoro::Task<>()> reload);

// Awaits `write`; when it fails with MovedOnError, `movedOn` is set before the failure goes on,
// so the screen knows to read its record again. `movedOn` must outlive the write.
template <typename T>
QCoro::Task<T> notingMovedOn(QCoro::Task<T> write, bool& movedOn)
{
    try {
        co_return co_await std::move(write);
    } catch (const MovedOnError&) {
        movedOn = true;
        throw;
    }
}

// Awaits what a screen's action reads and goes on with: the value while `owner` is still shown;
// none after a failure, whose friendlyError sentence (after `failurePrefix`) shows in a snack bar
// on `owner`, or when `owner` went meanwhile. A read leaves the page pressable; a write goes
// through awaitStored.
template <typename T>
QCoro::Task<std::optional<T>> awaitValue(QPointer<QWidget> owner, QCoro::Task<T> work,
                                         QString failurePrefix = {})
{
    co_return co_await WriteFeedbackDetail::valueIf(std::move(owner), std::move(work),
                                                    std::move(failurePrefix), &isStillShown);
}

// The same for a read that only refreshes what `owner` already shows (its record read again
// after an edit): the value also reaches a page whose window is only hidden in the tray
// (isStillPlaced), so the window does not come back to what was held before the edit.
template <typename T>
QCoro::Task<std::optional<T>> awaitRefresh(QPointer<QWidget> owner, QCoro::Task<T> read)
{
    co_return co_await WriteFeedbackDetail::valueIf(std::move(owner), std::move(read), QString(),
                                                    &isStillPlaced);
}

// The same for a write that yields what it stored: `owner` takes no second press meanwhile.
template <typename T>
QCoro::Task<std::optional<T>> awaitStored(QPointer<QWidget> owner, QCoro::Task<T> write,
                                          QString failurePrefix = {})
{
    const OneWriteAtATime oneWrite(owner.data());
    std::optional<T> stored =
        co_await awaitValue(std::move(owner), std::move(write), std::move(failurePrefix));
    co_return stored;
}

// Awaits what an action reads before it asks in a dialog (the dialog's choices): `owner` takes no
// second press meanwhile, so a second press opens no second dialog. A failure reaches the caller.
template <typename T>
QCoro::Task<T> readBeforeAsking(QPointer<QWidget> owner, QCoro::Task<T> read)
{
    const OneWriteAtATime oneAtATime(owner.data());
    T value = co_await std::move(read);
    co_return value;
}

// The same for an action's work without a value (a write, an export): whether it ended well and
// `owner` is still shown. `owner` takes no second press meanwhile.
QCoro::Task<bool> awaitDone(QPointer<QWidget> owner, QCoro::Task<> work,
                            QString failurePrefix = {});

// The same for work that yields a value the caller does not need.
template <typename T>
QCoro::Task<bool> awaitDone(QPointer<QWidget> owner, QCoro::Task<T> work,
                            QString failurePrefix = {})
{
    return awaitDone(std::move(owner), WriteFeedbackDetail::withoutValue(std::move(work)),
                     std::move(failurePrefix));
}

// Opens `Dialog`, made of `args` with `owner` as its parent, and yields `read(dialog)` when it
// was accepted and `owner` is still shown once it closed; none otherwise. A read that yields an
// optional is taken as it is. The dialog is gone before this returns, so the write and read
// that follow never wait with a child of the page still alive.
template <typename Dialog, typename Read, typename... Args>
WriteFeedbackDetail::AnswerOf<Read, Dialog> askDialog(QWidget* owner, Read read, Args&&... args)
{
    const QPointer<QWidget> self(owner);
    // On the heap: a page closed during the question takes its dialog with it.
    const QPointer<Dialog> dialog = new Dialog(std::forward<Args>(args)..., owner);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    if (!dialog) {
        return std::nullopt;
    }
    WriteFeedbackDetail::AnswerOf<Read, Dialog> answer;
    if (accepted) {
        answer = std::invoke(read, *dialog);
    }
    delete dialog.data();
    if (!isStillShown(self)) {
        return std::nullopt;
    }
    return answer;
}
