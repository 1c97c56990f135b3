/*
 * Runs backups and restores as coroutines that hand zipping, unpacking and mirroring to worker
 * tasks and take up again when these finish. Both kinds of backup go through writeArchive, which
 * copies the database, writes the archive and verifies it before any backup time is stored. A
 * restore stages the archive, places the files, places the database, commits and cleans up, in
 * that order. Each of these operations holds a Run from BackupActivity to its end, which keeps a
 * second one out. Switches, times and mirror folders live in PreferenceStore.
 */
#include "services/backup_service.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QtConcurrent>

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "db/database_helper.h"
#include "services/backup_activity.h"
#include "services/backup_archive_writer.h"
#include "services/database_snapshot.h"
#include "services/restore/backup_restorer.h"
#include "services/restore/restore_swap.h"
#include "services/storage_layout.h"
#include "services/worker_task.h"
#include "utils/preference_store.h"
#include "utils/app_error.h"
#include "utils/app_paths.h"
#include "utils/clock.h"

namespace {

const QString kZipSuffix = QStringLiteral(".zip");
constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;

// The files of the folder whose names pass the test, newest first; equal times by name, as
// the stamps in the names count up.
QList<QFileInfo> archivesIn(const QString& folder, const std::function<bool(const QString&)>& take)
{
    QList<QFileInfo> archives;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo& file : files) {
        if (take(file.fileName())) {
            archives.append(file);
        }
    }
    std::sort(archives.begin(), archives.end(), [](const QFileInfo& a, const QFileInfo& b) {
        const QDateTime aTime = a.lastModified();
        const QDateTime bTime = b.lastModified();
        return aTime != bTime ? aTime > bTime : a.fileName() > b.fileName();
    });
    return archives;
}

void reportProgress(int done, int total)
{
    BackupActivity::instance().report(done, total);
}

// Decides what pruning may delete. Manual archives start with another prefix, so they are neither
// counted nor removed.
bool isAutomaticArchive(const QString& name)
{
    return name.startsWith(BackupService::kAutoPrefix) &&
           name.endsWith(kZipSuffix, Qt::CaseSensitive);
}

}  // namespace

// The path is taken by value, so the coroutine keeps its own copy while it is suspended.
QCoro::Task<> BackupService::writeArchive(QString path)
{
    // The copy goes into the backups folder, which no archive takes in, on the same disk.
    QCoro::Task<std::shared_ptr<DatabaseSnapshot>> copying = DatabaseSnapshot::take(backupsDir());
    std::shared_ptr<DatabaseSnapshot> snapshot = co_await std::move(copying);
    const QString programDir = AppPaths::programDir();
    QFuture<WorkerOutcome<bool>> writing =
        startOnWorker([path, programDir, snapshot = std::move(snapshot)]() mutable {
            // The copy goes with the worker's work: deleting a file of this size takes a while.
            const auto dropCopy = qScopeGuard([&] { snapshot.reset(); });
            try {
                // The inner call runs first: write() finishes the archive and returns its entry
                // names, which verify() then looks for in the file.
                BackupArchiveWriter::verify(
                    path,
                    BackupArchiveWriter::write(path, snapshot.get(), programDir, reportProgress));
            } catch (...) {
                // A half-written or unverified archive must not stay: listBackups() would offer
                // it, and pruning could count it among the newest and delete a good one instead.
                QFile::remove(path);
                throw;
            }
            return true;
        });
    WorkerOutcome<bool> written = co_await writing;
    written.take();
}

QCoro::Task<QString> BackupService::createBackup(std::optional<QString> folder)
{
    // Lives in the coroutine's frame until the end, so the flag stays set across each co_await.
    // Being first, it refuses a second run before any folder is made.
    const BackupActivity::Run run = BackupActivity::instance().start();
    const QString target = folder ? *folder : backupsDir();
    if (!QDir().mkpath(target)) {
        throw AppError(QStringLiteral("Klasör oluşturulamadı: ") + target);
    }
    const QString path = QDir(target).filePath(kManualPrefix + stamp() + kZipSuffix);
    QCoro::Task<> writing = writeArchive(path);
    co_await std::move(writing);
    PreferenceStore::instance().setInt(kLastBackupKey, Clock::nowMs());
    co_return path;
}

bool BackupService::isAutoBackupDue()
{
    const PreferenceStore& store = PreferenceStore::instance();
    // A key that was never stored compares unequal to true, so automatic backups stay off until
    // switched on.
    if (store.getBool(kAutoEnabledKey) != true) {
        return false;
    }
    const qint64 last = store.getInt(kLastAutoBackupKey).value_or(0);
    // Integer division counts whole days: 6 days and 23 hours give 6 and are not due, exactly 7
    // days are. A missing time reads as 0 and is due at once.
    return last == 0 || (Clock::nowMs() - last) / kDayMs >= kAutoIntervalDays;
}

QCoro::Task<> BackupService::autoBackupIfDue()
{
    try {
        if (!isAutoBackupDue()) {
            co_return;
        }
        const BackupActivity::Run run = BackupActivity::instance().start();
        const QString path = QDir(backupsDir()).filePath(kAutoPrefix + stamp() + kZipSuffix);
        QCoro::Task<> writing = writeArchive(path);
        co_await std::move(writing);
        const qint64 now = Clock::nowMs();
        // Stored before pruning and mirroring, so that trouble there doesn't make a finished
        // backup due again.
        PreferenceStore::instance().setInt(kLastAutoBackupKey, now);
        PreferenceStore::instance().setInt(kLastBackupKey, now);
        // Read before the worker starts, so that it works on a fixed copy of the list and need not
        // touch the preferences.
        const QStringList mirrors = customDestinations();
        QFuture<WorkerOutcome<bool>> copying = startOnWorker([path, mirrors] {
            prune();
            mirrorTo(mirrors, path);
            return true;
        });
        WorkerOutcome<bool> copied = co_await copying;
        copied.take();
    } catch (const AppError&) {
        // Nothing is shown; the next start tries again while the backup is still due.
    }
}

QList<QFileInfo> BackupService::listBackups()
{
    // Takes in manual and automatic archives alike, and any other file with this ending; the match
    // is case-sensitive, so "x.ZIP" is not listed.
    return archivesIn(backupsDir(), [](const QString& name) {
        return name.endsWith(kZipSuffix, Qt::CaseSensitive);
    });
}

QCoro::Task<QStringList> BackupService::restoreBackup(QString archivePath)
{
    const BackupActivity::Run run = BackupActivity::instance().start();
    const QString programDir = AppPaths::programDir();
    QFuture<WorkerOutcome<BackupRestorer::Staged>> unpacking =
        startOnWorker([archivePath, programDir] {
            return BackupRestorer::stage(archivePath, programDir, reportProgress);
        });
    WorkerOutcome<BackupRestorer::Staged> unpacked = co_await unpacking;
    const BackupRestorer::Staged staged = unpacked.take();
    // The program goes on with the old database while the files are moved in; the count stays
    // at its end, the moves being quick beside the unpacking.
    QFuture<WorkerOutcome<QStringList>> placing = startOnWorker([programDir] {
        // Each worker step makes its own RestoreSwap from the folder path, so no swap object is
        // shared between threads.
        RestoreSwap swap(programDir);
        try {
            return swap.placeFiles();
        } catch (...) {
            // The database has not been touched at this point, so only the file moves are undone
            // before the error goes on.
            swap.rollBack();
            throw;
        }
    });
    WorkerOutcome<QStringList> placed = co_await placing;
    const QStringList notPlaced = placed.take();
    RestoreSwap swap(programDir);
    swap.placeDatabase(DatabaseHelper::instance());
    // The state that keeps the new firm waits for the disk, so it is written off the UI thread;
    // a kill before it lands rolls back to the old firm at the next start.
    QFuture<WorkerOutcome<bool>> committing = startOnWorker([programDir] {
        RestoreSwap(programDir).commit();
        return true;
    });
    WorkerOutcome<bool> committed = co_await committing;
    // The error is looked at before take(), because the rollback has to happen before the failure
    // leaves this coroutine.
    if (committed.error) {
        // Rolled back here, on the connection's thread, so that nothing opens it meanwhile.
        DatabaseHelper::instance().close();
        swap.rollBack();
        committed.take();
    }
    QFuture<WorkerOutcome<bool>> cleaning = startOnWorker([programDir] {
        RestoreSwap(programDir).cleanUp();
        return true;
    });
    WorkerOutcome<bool> cleaned = co_await cleaning;
    cleaned.take();
    QStringList notRestored = staged.notRestored;
    for (const QString& relative : notPlaced) {
        // The prefix gives these the form of archive entry names: "docs/a.txt" becomes
        // "mirvel/docs/a.txt".
        notRestored.append(QStringLiteral("mirvel/") + relative);
    }
    co_return notRestored;
}

std::optional<qint64> BackupService::daysSinceLastBackup()
{
    const std::optional<qint64> last = PreferenceStore::instance().getInt(kLastBackupKey);
    if (!last) {
        return std::nullopt;
    }
    // Rounded down to whole days: 47 hours give 1.
    return (Clock::nowMs() - *last) / kDayMs;
}

bool BackupService::isAutoEnabled()
{
    return PreferenceStore::instance().getBool(kAutoEnabledKey).value_or(false);
}

void BackupService::setAutoEnabled(bool enabled)
{
    PreferenceStore::instance().setBool(kAutoEnabledKey, enabled);
}

QStringList BackupService::customDestinations()
{
    return PreferenceStore::instance()
        .getStringList(kCustomDestinationsKey)
        .value_or(QStringList());
}

void BackupService::addCustomDestination(const QString& folder)
{
    QStringList folders = customDestinations();
    // Folders are compared as exact text, so the same folder spelled in two ways counts as two.
    if (!folders.contains(folder)) {
        folders.append(folder);
        PreferenceStore::instance().setStringList(kCustomDestinationsKey, folders);
    }
}

void BackupService::removeCustomDestination(const QString& folder)
{
    QStringList folders = customDestinations();
    // removeOne tells whether the folder was in the list; an unknown one causes no write.
    if (folders.removeOne(folder)) {
        PreferenceStore::instance().setStringList(kCustomDestinationsKey, folders);
    }
}

void BackupService::mirrorToCustomDestinations(const QString& archivePath)
{
    mirrorTo(customDestinations(), archivePath);
}

void BackupService::mirrorTo(const QStringList& folders, const QString& archivePath)
{
    const QString name = QFileInfo(archivePath).fileName();
    for (const QString& folder : folders) {
        const QString target = QDir(folder).filePath(name);
        // QFile::copy refuses to overwrite, so a file of the same name is removed first. The tests
        // run left to right: where the folder can't be made, nothing is deleted or copied.
        if (!QDir().mkpath(folder) || (QFile::exists(target) && !QFile::remove(target)) ||
            !QFile::copy(archivePath, target)) {
            // This also skips the clean-up below, so a folder that gets no new archive loses none
            // of its old ones.
            continue;
        }
        // Only the program's own automatic archives are counted and deleted there; other
        // files of the folder are the user's.
        keepNewest(archivesIn(folder, isAutomaticArchive));
    }
}

std::optional<QString> BackupService::oneDriveBackupsPath()
{
    const std::optional<QString> cloud = oneDriveDir();
    if (!cloud) {
        return std::nullopt;
    }
    return QDir(*cloud).filePath(kCloudFolderName);
}

QString BackupService::stamp()
{
    // The text starts as "2026-03-05T14:07:09.123". Colons are not allowed in Windows file names,
    // so they turn into hyphens, and the first 19 characters end with the seconds. Names built
    // this way sort by time.
    return Clock::now()
        .toString(Qt::ISODateWithMs)
        .replace(QLatin1Char(':'), QLatin1Char('-'))
        .replace(QLatin1Char('.'), QLatin1Char('-'))
        .left(19);
}

QString BackupService::backupsDir()
{
    const QString path = QDir(AppPaths::programDir()).filePath(StorageLayout::kBackups);
    // mkpath also succeeds when the folder is already there, so this can run on each call.
    if (!QDir().mkpath(path)) {
        throw AppError(QStringLiteral("Klasör oluşturulamadı: ") + path);
    }
    return path;
}

void BackupService::prune()
{
    keepNewest(archivesIn(backupsDir(), isAutomaticArchive));
}

void BackupService::keepNewest(QList<QFileInfo> archives)
{
    // Relies on the newest-first order that archivesIn() gives. With 6 archives and 4 to keep,
    // indexes 4 and 5 are deleted; with 4 or fewer the loop does not run.
    for (qsizetype i = kKeptArchives; i < archives.size(); ++i) {
        QFile::remove(archives[i].absoluteFilePath());
    }
}

std::optional<QString> BackupService::oneDriveDir()
{
    QStringList candidates;
    // The order is the preference, as the first candidate that is an existing folder wins. An
    // unset variable adds an empty string, which the check below passes over.
    for (const char* variable : {"OneDrive", "OneDriveConsumer", "OneDriveCommercial"}) {
        candidates.append(qEnvironmentVariable(variable));
    }
    // Tried last, for when no variable names an existing folder.
    if (qEnvironmentVariableIsSet("USERPROFILE")) {
        candidates.append(
            QDir(qEnvironmentVariable("USERPROFILE")).filePath(QStringLiteral("OneDrive")));
    }
    for (const QString& candidate : candidates) {
        if (!candidate.isEmpty() && QFileInfo(candidate).isDir()) {
            return candidate;
        }
    }
    return std::nullopt;
}
