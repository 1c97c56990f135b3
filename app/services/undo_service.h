#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Holds a list deletion back for a grace period so that the user can take it back with
// "Geri Al". Keyed by a kind prefix and the record id ("cash_12"); a bulk deletion gets a key of
// its own from bulkKey. The deletion itself is the caller's; nothing is stored.
class UndoService {
public:
    static constexpr int kGraceMs = 4000;
    using Action = std::function<void()>;

    // Drops a deletion still pending under the key, then runs `action` after the grace period.
    // A failing action is logged and goes no further.
    static void scheduleDelete(const QString& key, Action action);
    // True when a deletion was pending under the key; it is dropped and never runs.
    static bool undo(const QString& key);
    // Drops a pending deletion under the key, if any.
    static void cancel(const QString& key);

    static bool isPending(const QString& key);
    static QStringList pendingKeys();

    // Runs every pending deletion now, oldest first. The quit path calls it: the user was told
    // these records are deleted.
    static void flushPending();

    // `prefix` ("project_"), "bulk_" and the current time in microseconds, never the same twice.
    static QString bulkKey(const QString& prefix);
};
