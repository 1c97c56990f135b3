#pragma once

#include <QCoroTask>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <optional>

// Full backups of the database and the program folder as ZIP archives: by hand, and
// automatically once a week (the newest four automatic ones stay), into "backups" inside the
// program folder, with copies of the automatic ones in the mirror folders the user chose; and
// the restore of an archive. The database is copied in slices on the UI thread, and the files
// are zipped and unzipped on a worker, reporting "n / N dosya" through BackupActivity; one
// backup or restore runs at a time. Its only state is four preference keys.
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

    // Writes "Orvanta_Yedek_<stamp>.zip" into the backups folder (or into `folder`), where it
    // lasts, reads it back and returns its path; `last_backup_ts` is stored only then. Throws
    // AppError, BackupActivity::kBusy while another backup or restore runs.
    static QCoro::Task<QString> createBackup(std::optional<QString> folder = std::nullopt);
    // When switched on and the last automatic backup is absent or 7 or more whole days old:
    // writes "Orvanta_Oto_<stamp>.zip" into the backups folder, reads it back, stores the
    // times, prunes and mirrors. Never fails; a failure (or another backup or restore running)
    // waits for the next start.
    static QCoro::Task<> autoBackupIfDue();
    // Whether autoBackupIfDue would write an archive now.
    static bool isAutoBackupDue();

    // The ".zip" files of the backups folder, newest first.
    static QList<QFileInfo> listBackups();
    // Puts the archive back (see BackupRestorer and RestoreSwap): checked and unpacked on a
    // worker while the program goes on, then swapped in with the database last. Returns the
    // entries not put back. Throws AppError with the refusal; then nothing has changed.
    static QCoro::Task<QStringList> restoreBackup(QString archivePath);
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
    // Copies the database, writes the archive on a worker and reads it back.
    static QCoro::Task<> writeArchive(QString path);
    // Keeps the newest four automatic archives of the backups folder; the manual ones stay.
    static void prune();
    static void mirrorTo(const QStringList& folders, const QString& archivePath);
    // Deletes the files after the newest `kKeptArchives` of the list; failures are passed over.
    static void keepNewest(QList<QFileInfo> archives);
    static std::optional<QString> oneDriveDir();
};
