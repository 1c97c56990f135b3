#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include <QCoroTask>

#include "engine/agenda_board.h"
#include "models/document_record.h"
#include "models/task_item.h"
#include "utils/app_error.h"

// The agenda: tasks, documents and service requests come through the data repository, so a
// client works on the office's tasks and sees what the office lets it see. Reminders belong to
// the machine that shows the agenda: they are scheduled here, under the task's id + 500000,
// whichever machine keeps the task.
class AgendaOperations {
public:
    // The notifications refused a stored task's reminder: the task itself is stored.
    class ReminderRefused : public StateError {
    public:
        using StateError::StateError;
    };

    // The tasks, the documents with an expiry date and the service requests: on this machine
    // read and made into the board on the database reader, on a client asked of the office one
    // after the other.
    static QCoro::Task<AgendaBoard> board();

    // Stores a new task (no id) or rewrites a stored one, then arms its reminder again; yields
    // the task with its id. A task deleted elsewhere fails with RecordGoneError, its reminder
    // cancelled; so does setDone.
    static QCoro::Task<TaskItem> saveTask(TaskItem task);
    // Marks the task done now (its reminder cancelled) or open again (its reminder armed again,
    // its completion time cleared); yields the task as stored.
    static QCoro::Task<TaskItem> setDone(TaskItem task, bool done);
    // Cancels the task's reminder, then deletes the task when it has an id.
    static QCoro::Task<> deleteTask(TaskItem task);

    // The reminder's notification id: the task's id + 500000 (500000 without an id).
    static qint64 reminderId(const TaskItem& task);
    // When the reminder rings: 09:00 on the due day for an all-day task, else the due time;
    // none when no reminder is wanted or the task is done.
    static std::optional<QDateTime> reminderMoment(const TaskItem& task);
    // Cancels the task's reminder and schedules it again when one is wanted; a moment already
    // past is not scheduled. A refusal of the notifications throws ReminderRefused naming it.
    static void armReminder(const TaskItem& task);

    static inline const QString kReminderTitle = QStringLiteral("Hatırlatma");

private:
    static QCoro::Task<> rewriteTask(TaskItem task);
};
