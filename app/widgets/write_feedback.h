#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <utility>

#include <QCoroTask>

// Awaits a screen's write. A failure shows friendlyError's sentence in a snack bar on `owner`
// while it is still shown; yields whether `owner` is still shown afterwards, so the caller
// knows whether to reload.
QCoro::Task<bool> awaitWrite(QPointer<QWidget> owner, QCoro::Task<> write);

namespace WriteFeedbackDetail {
template <typename T>
QCoro::Task<> withoutValue(QCoro::Task<T> write)
{
    co_await std::move(write);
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
// write-then-read-again step of the screens. A screen calls it rather than awaiting awaitWrite
// in a condition (see the .cpp).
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
