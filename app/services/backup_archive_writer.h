#pragma once

#include <QString>

class DatabaseSnapshot;

// Writes a full backup archive: the database as "db/mirvel.db", then the program folder under
// "mirvel/" with folders as directory entries, every entry keeping its modification time and
// permission bits. Touches only files, so it may run off the main thread.
class BackupArchiveWriter {
public:
    // `database` may be null when there is no database file yet. Throws AppError; a failed
    // archive leaves no file behind.
    static void write(const QString& archivePath, const DatabaseSnapshot* database,
                      const QString& programDir);

    // Whether the folder part passes over this name directly under the program folder: the
    // live database with its companions, the restore's short-lived files and the backups.
    static bool isLeftOut(const QString& topLevelName);
};
