#pragma once

#include <QPointer>
#include <QWidget>

#include <QCoroTask>

// Awaits a screen's write. A failure shows friendlyError's sentence in a snack bar on `owner`
// while it is still shown; yields whether `owner` is still shown afterwards, so the caller
// knows whether to reload.
QCoro::Task<bool> awaitWrite(QPointer<QWidget> owner, QCoro::Task<> write);
