#pragma once

#include <QString>
#include <QStringList>

// Puts a full backup archive back. Nothing changes until the archive has been read, its
// database checked and the free disk space found enough; then the database file is swapped
// and the files under "mirvel/" are written back, each streamed and bounded by its stated size.
class BackupRestorer {
public:
    static const QString kNotAnArchive;
    static const QString kNoDatabase;
    static const QString kDamagedDatabase;
    static const QString kNoSpace;

    // The names of the entries that were not written back (empty when all were). Throws AppError
    // with one of the texts above, or with the file-system error of a failed swap.
    static QStringList restore(const QString& archivePath);
};
