#pragma once

#include <QString>

#include <optional>

#include "models/record_fields.h"

// One task of the agenda (table `tasks`); its map is also the JSON of the task routes.
class TaskItem {
public:
    TaskItem() = default;
    TaskItem(QString title, qint64 due);

    std::optional<qint64> id;
    QString title;
    qint64 due = 0;
    // A day without a time of day; reads as true when missing.
    bool allDay = true;
    bool done = false;
    std::optional<qint64> doneAt;
    // A reminder is wanted; reads as true when missing.
    bool remind = true;
    QString note;
    qint64 createdAt = 0;
    // The person the task is assigned to.
    std::optional<qint64> assignedTo;

    // The fields in order, with their table; fromMap and toMap read and write them.
    static const RecordFields<TaskItem>& fields();
    static TaskItem fromMap(const MapReader& map);
    RecordMap toMap() const;

    // A copy with `done` replaced; `doneAt` is cleared when asked, else replaced when given,
    // else kept.
    TaskItem copyWith(bool done, std::optional<qint64> doneAt = std::nullopt,
                      bool clearDoneAt = false) const;

    bool operator==(const TaskItem& other) const = default;
};
