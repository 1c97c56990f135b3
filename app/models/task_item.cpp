/*
 * Creates agenda tasks, maps them to records through one shared table and makes changed copies of
 * them. A task is marked done or reopened by copying it, so the original keeps its state.
 */
#include "models/task_item.h"

#include "utils/clock.h"

// `allDay` and `remind` keep their default of true, so a timed task must switch `allDay` off
// afterwards.
TaskItem::TaskItem(QString title_, qint64 due_)
    : title(std::move(title_)), due(due_), createdAt(Clock::nowMs())
{}

const RecordFields<TaskItem>& TaskItem::fields()
{
    using F = RecordFields<TaskItem>;
    // The extra `true` for `allDay` and `remind` matches their defaults in the class; change both
    // together.
    static const F table(QStringLiteral("tasks"),
                         {
                             F::id(),
                             F::text("title", &TaskItem::title),
                             F::timeStamp("due", &TaskItem::due),
                             F::truth("allDay", &TaskItem::allDay, true),
                             F::truth("done", &TaskItem::done),
                             F::optionalTimeStamp("doneAt", &TaskItem::doneAt),
                             F::truth("remind", &TaskItem::remind, true),
                             F::text("note", &TaskItem::note),
                             F::timeStamp("createdAt", &TaskItem::createdAt),
                             F::optionalInteger("assignedTo", &TaskItem::assignedTo),
                         });
    return table;
}

TaskItem TaskItem::fromMap(const MapReader& map)
{
    return fields().read(map);
}

RecordMap TaskItem::toMap() const
{
    return fields().write(*this);
}

TaskItem TaskItem::copyWith(bool done_, std::optional<qint64> doneAt_, bool clearDoneAt) const
{
    TaskItem copy = *this;
    copy.done = done_;
    // Clearing wins over a given time. For a task done at 500, copyWith(false) leaves `doneAt` at
    // 500, so reopening it fully needs `clearDoneAt`.
    if (clearDoneAt) {
        copy.doneAt.reset();
    } else if (doneAt_) {
        copy.doneAt = doneAt_;
    }
    return copy;
}
