#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

#include "db/database_helper.h"

// What the database owner's change hub announces while the recorder lives, with what each
// announcement could see of the database at that moment.
class ChangeRecorder {
public:
    struct Announcement {
        QStringList tables;
        bool inTransaction;  // a transaction was open when it came
        int logLines;        // rows of activity_log at that moment
    };

    ChangeRecorder()
    {
        QObject::connect(
            &DatabaseHelper::instance().changes(), &DataChangeHub::changed, &m_context,
            [this](const QStringList& tables) {
                SqliteDatabase& db = DatabaseHelper::instance().database();
                m_seen.append(
                    {tables, db.inTransaction(),
                     db.scalar(QStringLiteral("SELECT COUNT(*) FROM activity_log")).toInt()});
            });
    }

    QList<QStringList> tables() const
    {
        QList<QStringList> result;
        for (const Announcement& a : m_seen) {
            result.append(a.tables);
        }
        return result;
    }
    const QList<Announcement>& announcements() const { return m_seen; }
    void clear() { m_seen.clear(); }

private:
    QObject m_context;  // disconnects with the recorder
    QList<Announcement> m_seen;
};
