#include "models/task_item.h"

#include "utils/clock.h"

TaskItem::TaskItem(QString title_, qint64 due_)
    : title(std::move(title_)), due(due_), createdAt(Clock::nowMs())
{}

TaskItem TaskItem::fromMap(const MapReader& map)
{
    TaskItem t;
    t.id = map.optInt("id");
    t.title = map.text("title");
    t.due = map.integer("due");
    t.allDay = map.truth("allDay", true);
    t.done = map.truth("done");
    t.doneAt = map.optInt("doneAt");
    t.remind = map.truth("remind", true);
    t.note = map.text("note");
    t.createdAt = map.integer("createdAt");
    t.assignedTo = map.optInt("assignedTo");
    return t;
}

RecordMap TaskItem::toMap() const
{
    RecordMap m;
    m.putInt(QStringLiteral("id"), id);
    m.putText(QStringLiteral("title"), title);
    m.putInt(QStringLiteral("due"), due);
    m.putBool(QStringLiteral("allDay"), allDay);
    m.putBool(QStringLiteral("done"), done);
    m.putInt(QStringLiteral("doneAt"), doneAt);
    m.putBool(QStringLiteral("remind"), remind);
    m.putText(QStringLiteral("note"), note);
    m.putInt(QStringLiteral("createdAt"), createdAt);
    m.putInt(QStringLiteral("assignedTo"), assignedTo);
    return m;
}

TaskItem TaskItem::copyWith(bool done_, std::optional<qint64> doneAt_, bool clearDoneAt) const
{
    TaskItem copy = *this;
    copy.done = done_;
    if (clearDoneAt) {
        copy.doneAt.reset();
    } else if (doneAt_) {
        copy.doneAt = doneAt_;
    }
    return copy;
}
