#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>

#include <QCoroTask>

// Awaits the long work of a screen's action behind the modal ProgressDialog showing `text` over
// `owner`'s window (the spinner alone when `text` is empty). The dialog closes however the work
// ends, also when `owner` went meanwhile, so no spinner outlives its work. A failure shows
// `failurePrefix` and friendlyError's sentence in a snack bar on `owner` while it is still
// shown. Yields whether the work ended well and `owner` is still shown to take its result.
QCoro::Task<bool> awaitWithProgress(QPointer<QWidget> owner, QString text, QString failurePrefix,
                                    QCoro::Task<> work);

namespace ProgressWorkDetail {
template <typename T>
QCoro::Task<> keepValue(QCoro::Task<T> work, std::optional<T>* into)
{
    into->emplace(co_await std::move(work));
}
}  // namespace ProgressWorkDetail

// The same for work that yields a value: the value, or none after a failure or when `owner`
// is no longer shown.
template <typename T>
QCoro::Task<std::optional<T>> awaitWithProgress(QPointer<QWidget> owner, QString text,
                                                QString failurePrefix, QCoro::Task<T> work)
{
    std::optional<T> value;
    const bool taken =
        co_await awaitWithProgress(std::move(owner), std::move(text), std::move(failurePrefix),
                                   ProgressWorkDetail::keepValue(std::move(work), &value));
    co_return taken ? std::move(value) : std::nullopt;
}
