#include "widgets/undoable_deletion.h"

namespace UndoableDeletion {

void schedule(QWidget* owner, const QString& key, UndoService::Action deletion,
              const QString& message, std::function<void()> restore, SnackBar::Duration duration)
{
    UndoService::scheduleDelete(key, std::move(deletion));
    const QPointer<QWidget> shown(owner);
    SnackBar::show(
        owner, message,
        SnackBar::Action{QStringLiteral("Geri Al"),
                         [key, shown, restore = std::move(restore)] {
                             if (UndoService::undo(key) && isStillShown(shown) && restore) {
                                 restore();
                             }
                         }},
        duration);
}

}  // namespace UndoableDeletion
