#include "widgets/undoable_deletion.h"

#include "widgets/still_shown.h"

namespace UndoableDeletion {

SnackBar* schedule(QWidget* owner, const QString& key, UndoService::Action deletion,
                   const QString& message, std::function<void()> restore,
                   SnackBar::Duration duration)
{
    UndoService::scheduleDelete(key, std::move(deletion));
    SnackBar* bar = SnackBar::show(owner, message, QStringLiteral("Geri Al"), duration);
    if (bar) {
        const QPointer<QWidget> shown(owner);
        QObject::connect(bar, &SnackBar::actionTriggered, bar,
                         [key, shown, restore = std::move(restore)] {
                             if (UndoService::undo(key) && isStillShown(shown) && restore) {
                                 restore();
                             }
                         });
    }
    return bar;
}

}  // namespace UndoableDeletion
