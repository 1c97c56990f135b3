#pragma once

#include <QFuture>
#include <QtConcurrent>

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "utils/work_pool.h"

// What a worker thread gives back: its value, or what it threw, carried whole to the thread
// that waits (QFuture would carry only QException).
template <typename T>
struct WorkerOutcome {
    std::optional<T> value;
    std::exception_ptr error;

    // The value; rethrows the worker's failure as it was thrown.
    T take()
    {
        if (error) {
            std::rethrow_exception(error);
        }
        return std::move(*value);
    }
};

// Starts `work` on the program's own pool (utils/work_pool.h) so the window keeps drawing; a
// coroutine awaits the future (it resumes on its own thread) and calls take(). `work` must touch no
// widget and no object of the UI thread. Started in a statement of its own, so that no lambda is
// kept in a frame.
template <typename Work>
QFuture<WorkerOutcome<std::invoke_result_t<Work>>> startOnWorker(Work work)
{
    using Result = std::invoke_result_t<Work>;
    static_assert(!std::is_void_v<Result>, "a worker answers a value");
    return QtConcurrent::run(&WorkPool::instance(), [work = std::move(work)]() mutable {
        WorkerOutcome<Result> outcome;
        try {
            outcome.value.emplace(work());
        } catch (...) {
            outcome.error = std::current_exception();
        }
        return outcome;
    });
}
