#pragma once

#include <QString>

#include <QCoroTask>

// A write that a caller without a coroutine starts and does not wait for: a list deletion
// that the undo service runs after its grace period. A write that ends at once (this
// machine's file) throws its failure here, so that the undo service logs it and the list
// holds the rows no longer; one that ends later writes its own failure to the debug log.
namespace DeferredWrite {

void run(QCoro::Task<> write, const QString& what);

}  // namespace DeferredWrite
