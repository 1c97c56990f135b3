/*
 * Ties a delayed deletion to a snack bar that can take it back, both sides meeting under the same
 * key. schedule() registers the action and connects the bar; scheduleTask() wraps a coroutine into
 * such an action and passes it on to schedule(). The same `restore` serves a timely undo and a
 * failed task.
 */
#include "widgets/undoable_deletion.h"

#include <QDebug>

#include "utils/app_error.h"
#include "utils/friendly_error.h"
#include "widgets/still_shown.h"

namespace {

// Once the grace period is over nobody waits for the deletion: a failure is logged and, while
// the screen is still shown, told there with its row put back.
QCoro::Task<> runReportedTask(QString key, std::function<QCoro::Task<>()> deletion,
                              QPointer<QWidget> owner, std::function<void()> restore)
{
    // The parameters are taken by value because they live in the coroutine frame; references could
    // dangle once the caller has gone on during the wait.
    try {
        co_await deletion();
    } catch (const std::exception& error) {
        const auto* own = dynamic_cast<const AppError*>(&error);
        qWarning().noquote() << QStringLiteral("UndoService: gecikmiş silme başarısız (") + key +
                                    QStringLiteral("): ") +
                                    (own ? own->toString() : QString::fromUtf8(error.what()));
        // Checked after the wait, since the screen may have been closed or destroyed in the
        // meantime.
        if (isStillShown(owner)) {
            UndoableDeletion::reportFailure(owner, std::current_exception());
            if (restore) {
                restore();
            }
        }
    }
}

}  // namespace

namespace UndoableDeletion {

SnackBar* schedule(QWidget* owner, const QString& key, UndoService::Action deletion,
                   const QString& message, std::function<void()> restore,
                   SnackBar::Duration duration)
{
    // Registered before the bar appears, so the key is already known when "Geri Al" is clicked,
    // and the deletion stands even if no bar comes back.
    UndoService::scheduleDelete(key, std::move(deletion));
    SnackBar* bar = SnackBar::show(owner, message, QStringLiteral("Geri Al"), duration);
    if (bar) {
        const QPointer<QWidget> shown(owner);
        QObject::connect(bar, &SnackBar::actionTriggered, bar,
                         [key, shown, restore = std::move(restore)] {
                             // undo() comes first in the condition so that it runs even when the
                             // screen is gone; if it answers false, nothing is restored.
                             if (UndoService::undo(key) && isStillShown(shown) && restore) {
                                 restore();
                             }
                         });
    }
    return bar;
}

SnackBar* scheduleTask(QWidget* owner, const QString& key, std::function<QCoro::Task<>()> deletion,
                       const QString& message, std::function<void()> restore)
{
    const QPointer<QWidget> shown(owner);
    return schedule(
        owner, key,
        [key, deletion = std::move(deletion), shown, restore] {
            // The returned task is not awaited: a QCoro task starts at once and carries on by
            // itself, so failures have to be handled inside it.
            runReportedTask(key, deletion, shown, restore);
        },
        message, restore);
}

void reportFailure(QWidget* owner, std::exception_ptr error)
{
    if (owner) {
        SnackBar::show(owner, friendlyError(error));
    }
}

}  // namespace UndoableDeletion
