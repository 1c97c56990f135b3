#include "operations/agenda_operations.h"

#include <limits>

#include <QCoroFuture>

#include "data/data_repository.h"
#include "data/local_data_repository.h"
#include "data/remote_data_repository.h"
#include "db/database_helper.h"
#include "services/notification_service.h"
#include "utils/app_error.h"
#include "utils/clock.h"

namespace {

const QTime kAllDayReminder(9, 0);
const QString kReminderFailed = QStringLiteral("Görev kaydedildi ama hatırlatması kurulamadı: %1");

}  // namespace

QCoro::Task<AgendaBoard> AgendaOperations::board()
{
    const std::shared_ptr<DataRepository> repository = DataRepository::instance();
    constexpr qint64 kAnyExpiry = std::numeric_limits<qint64>::max();
    if (LocalDataRepository::readsThisMachine(repository)) {
        // Locally the three reads (of the documents only the columns a line shows) and the
        // board's entries are made on the reader, off the window's thread.
        QFuture<AgendaBoard> reading = DatabaseHelper::instance().reader().run([] {
            DatabaseHelper& db = DatabaseHelper::instance();
            return AgendaBoard(db.tasks().getTasks(), db.documents().dueDocuments(kAnyExpiry),
                               db.service().getServisTalepleri());
        });
        co_return co_await reading;
    }
    QList<TaskItem> tasks = co_await repository->getTasks();
    std::optional<QList<DueDocument>> documents;
    if (const auto office = std::dynamic_pointer_cast<RemoteDataRepository>(repository)) {
        // The office reads the same columns of its own file; only those travel.
        documents = co_await office->dueDocuments(kAnyExpiry);
    }
    if (!documents) {
        // Otherwise from the whole rows: an office machine of an older version knows no
        // narrower read.
        documents.emplace();
        for (const DocumentRecord& document : co_await repository->getAllDocuments()) {
            if (document.expiryDate) {
                documents->append(DueDocument::of(document));
            }
        }
    }
    QList<ServisTalebi> requests = co_await repository->getServisTalepleri();
    co_return AgendaBoard(std::move(tasks), std::move(*documents), std::move(requests));
}

QCoro::Task<> AgendaOperations::rewriteTask(TaskItem task)
{
    try {
        co_await DataRepository::instance()->updateTask(task);
    } catch (const RecordGoneError&) {
        // Deleted elsewhere: its reminder goes with it, and none is armed.
        NotificationService::instance().cancel(reminderId(task));
        throw;
    }
}

QCoro::Task<TaskItem> AgendaOperations::saveTask(TaskItem task)
{
    const std::shared_ptr<DataRepository> repository = DataRepository::instance();
    if (task.id) {
        co_await rewriteTask(task);
    } else {
        task.id = co_await repository->insertTask(task);
    }
    armReminder(task);
    co_return task;
}

QCoro::Task<TaskItem> AgendaOperations::setDone(TaskItem task, bool done)
{
    const TaskItem changed = done ? task.copyWith(true, Clock::nowMs())
                                  : task.copyWith(false, std::nullopt, /*clearDoneAt=*/true);
    co_await rewriteTask(changed);
    if (changed.done) {
        NotificationService::instance().cancel(reminderId(changed));
    } else {
        armReminder(changed);
    }
    co_return changed;
}

QCoro::Task<> AgendaOperations::deleteTask(TaskItem task)
{
    NotificationService::instance().cancel(reminderId(task));
    if (task.id) {
        co_await DataRepository::instance()->deleteTask(*task.id);
    }
}

qint64 AgendaOperations::reminderId(const TaskItem& task)
{
    return NotificationService::taskReminderId(task.id.value_or(0));
}

std::optional<QDateTime> AgendaOperations::reminderMoment(const TaskItem& task)
{
    if (!task.remind || task.done) {
        return std::nullopt;
    }
    const QDateTime due = QDateTime::fromMSecsSinceEpoch(task.due);
    if (task.allDay) {
        return QDateTime(due.date(), kAllDayReminder);
    }
    return due;
}

void AgendaOperations::armReminder(const TaskItem& task)
{
    NotificationService& notifications = NotificationService::instance();
    try {
        notifications.cancel(reminderId(task));
        if (const std::optional<QDateTime> moment = reminderMoment(task)) {
            notifications.scheduleReminder(task.title, reminderId(task), kReminderTitle, *moment);
        }
    } catch (const AppError& error) {
        // The task is stored by now; say so, rather than the channel's bare refusal.
        throw ReminderRefused(kReminderFailed.arg(error.message()));
    }
}
