#pragma once

#include <QCoroTask>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class DatabaseSnapshot;

// Full backups of the database and the program folder as ZIP archives: by hand into the
// private temporary folder, automatically once a week into "backups" inside the program
// folder (the newest four stay) with copies in the mirror folders the user chose, and the
// restore of an archive. Its only state is four preference keys.
class BackupService {
public:
    static constexpr QLatin1String kAutoEnabledKey{"auto_backup_enabled"};
    static constexpr QLatin1String kLastAutoBackupKey{"last_auto_backup"};
    static constexpr QLatin1String kLastBackupKey{"last_backup_ts"};
    static constexpr QLatin1String kCustomDestinationsKey{"backup_custom_destinations"};

    static constexpr QLatin1String kManualPrefix{"Orvanta_Yedek_"};
    static constexpr QLatin1String kAutoPrefix{"Orvanta_Oto_"};
    static constexpr QLatin1String kCloudFolderName{"Orvanta Yedekler"};
    static constexpr int kAutoIntervalDays = 7;
    static constexpr int kKeptArchives = 4;

    // Writes "Orvanta_Yedek_<stamp>.zip" into the private temporary folder and returns its
    // path. Throws AppError; `last_backup_ts` changes only on success.
    static QString createBackup();
    // When switched on and the last automatic backup is absent or 7 or more whole days old:
    // writes "Orvanta_Oto_<stamp>.zip" into the backups folder off the main thread, stores the
    // times, prunes and mirrors. Never fails; a failure waits for the next start.
    static QCoro::Task<> autoBackupIfDue();
    // Whether autoBackupIfDue would write an archive now.
    static bool isAutoBackupDue();

    // The ".zip" files of the backups folder, newest first.
    static QList<QFileInfo> listBackups();
    // See BackupRestorer::restore.
    static QStringList restoreBackup(const QString& archivePath);
    // Whole days since the last backup of either kind; none before the first.
    static std::optional<qint64> daysSinceLastBackup();

    static bool isAutoEnabled();
    static void setAutoEnabled(bool enabled);

    // Mirror folders, in the order added; a folder is stored once.
    static QStringList customDestinations();
    static void addCustomDestination(const QString& folder);
    static void removeCustomDestination(const QString& folder);
    // Copies the archive into every mirror folder and keeps the newest four of the program's
    // own automatic archives there. A failing folder is passed over; never fails.
    static void mirrorToCustomDestinations(const QString& archivePath);
    // "Orvanta Yedekler" in the cloud-synchronised folder named by the environment, or none.
    static std::optional<QString> oneDriveBackupsPath();

    // The local time as "2026-03-05T14-07-09".
    static QString stamp();
    // "backups" in the program folder, created with its parents.
    static QString backupsDir();

private:
    // What the automatic backup hands to its worker thread.
    struct AutoBackup {
        QString path;
        QString programDir;
        QStringList mirrors;
        std::shared_ptr<DatabaseSnapshot> database;
    };
    // None when no backup is due or the database cannot be copied.
    static std::optional<AutoBackup> prepareAutoBackup();
    static bool writeAutoBackup(const AutoBackup& backup);
    static void pruneAndMirror(const AutoBackup& backup);

    static void prune();
    static void mirrorTo(const QStringList& folders, const QString& archivePath);
    // Deletes the files after the newest `kKeptArchives` of the list; failures are passed over.
    static void keepNewest(QList<QFileInfo> archives);
    static std::optional<QString> oneDriveDir();
};
