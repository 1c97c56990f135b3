/*
 * Starts a write and learns from an outcome shared with its watcher whether it ended before run()
 * returned; that decides if a failure is rethrown or logged.
 */
#include "operations/deferred_write.h"

#include <QDebug>

#include <exception>
#include <memory>

#include "utils/friendly_error.h"

namespace {

struct DeferredOutcome {
    bool done = false;
    // Set once the caller has returned: nobody is left to throw to.
    bool late = false;
    std::exception_ptr failure;
};

QCoro::Task<> watchDeferred(QCoro::Task<> write, std::shared_ptr<DeferredOutcome> outcome,
                            QString what)
{
    try {
        co_await write;
    } catch (...) {
        // Kept rather than let through: run() drops the watcher's task, so an exception leaving it
        // would reach nobody.
        outcome->failure = std::current_exception();
    }
    outcome->done = true;
    if (outcome->late && outcome->failure) {
        qWarning().noquote() << what + QStringLiteral(": ") + friendlyError(outcome->failure);
    }
}

}  // namespace

namespace DeferredWrite {

void run(QCoro::Task<> write, const QString& what)
{
    // Shared ownership, since the watcher may resume after run() has returned.
    auto outcome = std::make_shared<DeferredOutcome>();
    watchDeferred(std::move(write), outcome, what);
    if (!outcome->done) {
        outcome->late = true;
        return;
    }
    if (outcome->failure) {
        std::rethrow_exception(outcome->failure);
    }
}

}  // namespace DeferredWrite
