#include "widgets/undoable_deletion.h"

#include <QDebug>

#include "utils/app_error.h"
#include "widgets/still_shown.h"

namespace {

// Fire and forget: a deferred deletion has nobody left to answer.
QCoro::Task<> runLoggedTask(QString key, std::function<QCoro::Task<>()> deletion)
{
    try {
        co_await deletion();
    } catch (const std::exception& error) {
        const auto* own = dynamic_cast<const AppError*>(&error);
        qWarning().noquote() << QStringLiteral("UndoService: gecikmiş silme başarısız (") + key +
                                    QStringLiteral("): ") +
                                    (own ? own->toString() : QString::fromUtf8(error.what()));
    }
}

}  // namespace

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

SnackBar* scheduleTask(QWidget* owner, const QString& key, std::function<QCoro::Task<>()> deletion,
                       const QString& message, std::function<void()> restore)
{
    return schedule(
        owner, key, [key, deletion = std::move(deletion)] { runLoggedTask(key, deletion); },
        message, std::move(restore));
}

}  // namespace UndoableDeletion
