#pragma once

#include <QAbstractListModel>
#include <QList>

#include "models/activity.h"

// The rows of the activity-log page, one an entry in the order given: the action as the
// display text, with its icon, its "actor · detail" line and its local time.
class ActivityLogModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { IconRole = Qt::UserRole + 1, SubtitleRole, TimeRole };

    explicit ActivityLogModel(QObject* parent = nullptr);

    void setEntries(QList<Activity> entries);
    const QList<Activity>& entries() const { return m_entries; }

    // The icon of the first word the action holds, letter case counting; "history" else.
    static QString iconFor(const QString& action);
    // The actor, with " · " and the detail when there is one.
    static QString subtitleFor(const Activity& entry);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<Activity> m_entries;
};
