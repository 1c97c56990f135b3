#pragma once

#include <QString>
#include <QStringList>

// The sidebar destinations opened last, newest first and without repeats, kept in the
// preference store under "sidebar_recents".
class RecentsService {
public:
    static const QString kKey;
    static constexpr int kLimit = 5;

    // The stored ids; empty when nothing was stored.
    static QStringList getRecentIds();
    // Moves the id to the front (adding it when new) and keeps the newest five.
    static void touch(const QString& id);
    // The same rule on a list in memory, so the shell keeps its copy in step with the store.
    static QStringList touched(QStringList ids, const QString& id);
};
