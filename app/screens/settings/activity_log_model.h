#pragma once

#include "models/activity.h"
#include "widgets/row_list_model.h"

// The rows of the activity-log page, one an entry in the order given: the action as the
// display text, with its icon, its "actor · detail" line and its local time.
class ActivityLogModel : public RowListModel<Activity> {
public:
    enum Role { IconRole = Qt::UserRole + 1, SubtitleRole, TimeRole };

    explicit ActivityLogModel(QObject* parent = nullptr);

    // The icon of the first word the action holds, letter case counting; "history" else.
    static QString iconFor(const QString& action);
    // The actor, with " · " and the detail when there is one.
    static QString subtitleFor(const Activity& entry);
};
