#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class DatabaseSnapshot;

// Writes a full backup archive: the database as "db/mirvel.db", then the program folder under
// "mirvel/" with folders as directory entries, every entry keeping its modification time and
// permission bits. Touches only files, so it runs off the main thread.
class BackupArchiveWriter {
public:
    // (entries written, entries to write)
    using Progress = std::function<void(int done, int total)>;

    // `database` may be null when there is no database file yet. Returns the entry names in
    // archive order. Throws AppError; a failed archive leaves no file behind.
    static QStringList write(const QString& archivePath, const DatabaseSnapshot* database,
                             const QString& programDir, const Progress& progress = {});

    // Reads a written archive back before it counts as a backup: its layout, the names of its
    // entries in their order, and the database entry whole with its checksum and header.
    // Throws AppError.
    static void verify(const QString& archivePath, const QStringList& names);

    // Whether the folder part passes over this name directly under the program folder: the
    // live database with its companions, a restore's working places and the backups.
    static bool isLeftOut(const QString& topLevelName);
};
