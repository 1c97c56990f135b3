#pragma once

#include <QString>

// Puts a restored database file in place of the current one. The new file is checked first;
// the current one is moved aside and comes back when the swap fails, so a failed restore never
// leaves the program without its database.
class DatabaseFileSwap {
public:
    // Whether the file opens as a SQLite database, `PRAGMA quick_check` answers "ok" and its
    // `user_version` can be read. Opens it read-only and changes nothing.
    static bool isSound(const QString& path);

    // Replaces `databasePath` with `restoredPath` ("<db>.restoring"): the current file becomes
    // "<db>.restore-oncesi" until the new one is in place, and goes back on failure. Stale
    // journal files of the current database are removed first, so that none is replayed into
    // the new file. The connection must be closed. Throws AppError with the file-system error.
    static void replace(const QString& databasePath, const QString& restoredPath);
};
