#include "services/backup_service.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QtConcurrent>

#include <algorithm>
#include <functional>
#include <memory>

#include "services/backup_archive_writer.h"
#include "services/database_snapshot.h"
#include "utils/preference_store.h"
#include "services/restore/backup_restorer.h"
#include "services/storage_layout.h"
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

void writeArchive(const QString& path)
{
    const std::unique_ptr<DatabaseSnapshot> snapshot = DatabaseSnapshot::take();
    BackupArchiveWriter::write(path, snapshot.get(), AppPaths::programDir());
}

}  // namespace

QString BackupService::createBackup()
{
    const QString path =
        QDir(AppPaths::privateTempDir()).filePath(kManualPrefix + stamp() + kZipSuffix);
    writeArchive(path);
    PreferenceStore::instance().setInt(kLastBackupKey, Clock::nowMs());
    return path;
}

bool BackupService::isAutoBackupDue()
{
    const PreferenceStore& store = PreferenceStore::instance();
    if (store.getBool(kAutoEnabledKey) != true) {
        return false;
    }
    const qint64 last = store.getInt(kLastAutoBackupKey).value_or(0);
    return last == 0 || (Clock::nowMs() - last) / kDayMs >= kAutoIntervalDays;
}

QCoro::Task<> BackupService::autoBackupIfDue()
{
    // The steps that may fail catch their own errors: the coroutine awaits only named futures.
    const std::optional<AutoBackup> backup = prepareAutoBackup();
    if (!backup) {
        co_return;
    }
    QFuture<bool> written = QtConcurrent::run(&BackupService::writeAutoBackup, *backup);
    if (!co_await written) {
        co_return;
    }
    const qint64 now = Clock::nowMs();
    PreferenceStore::instance().setInt(kLastAutoBackupKey, now);
    PreferenceStore::instance().setInt(kLastBackupKey, now);
    QFuture<void> copied = QtConcurrent::run(&BackupService::pruneAndMirror, *backup);
    co_await copied;
}

std::optional<BackupService::AutoBackup> BackupService::prepareAutoBackup()
{
    try {
        if (!isAutoBackupDue()) {
            return std::nullopt;
        }
        // The database copy needs the connection and is taken on this thread.
        return AutoBackup{QDir(backupsDir()).filePath(kAutoPrefix + stamp() + kZipSuffix),
                          AppPaths::programDir(), customDestinations(),
                          std::shared_ptr<DatabaseSnapshot>(DatabaseSnapshot::take())};
    } catch (const AppError&) {
        // Nothing is shown; the next start tries again while the backup is still due.
        return std::nullopt;
    }
}

bool BackupService::writeAutoBackup(const AutoBackup& backup)
{
    try {
        BackupArchiveWriter::write(backup.path, backup.database.get(), backup.programDir);
        return true;
    } catch (const AppError&) {
        return false;
    }
}

void BackupService::pruneAndMirror(const AutoBackup& backup)
{
    try {
        prune();
        mirrorTo(backup.mirrors, backup.path);
    } catch (const AppError&) {
        // As above: the archive is kept, and the next automatic backup prunes again.
    }
}

QList<QFileInfo> BackupService::listBackups()
{
    return archivesIn(backupsDir(), [](const QString& name) {
        return name.endsWith(kZipSuffix, Qt::CaseSensitive);
    });
}

QStringList BackupService::restoreBackup(const QString& archivePath)
{
    return BackupRestorer::restore(archivePath);
}

std::optional<qint64> BackupService::daysSinceLastBackup()
{
    const std::optional<qint64> last = PreferenceStore::instance().getInt(kLastBackupKey);
    if (!last) {
        return std::nullopt;
    }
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
    if (!folders.contains(folder)) {
        folders.append(folder);
        PreferenceStore::instance().setStringList(kCustomDestinationsKey, folders);
    }
}

void BackupService::removeCustomDestination(const QString& folder)
{
    QStringList folders = customDestinations();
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
        if (!QDir().mkpath(folder) || (QFile::exists(target) && !QFile::remove(target)) ||
            !QFile::copy(archivePath, target)) {
            continue;
        }
        // Only the program's own automatic archives are counted and deleted there; other
        // files of the folder are the user's.
        keepNewest(archivesIn(folder, [](const QString& file) {
            return file.startsWith(kAutoPrefix) && file.endsWith(kZipSuffix, Qt::CaseSensitive);
        }));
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
    return Clock::now()
        .toString(Qt::ISODateWithMs)
        .replace(QLatin1Char(':'), QLatin1Char('-'))
        .replace(QLatin1Char('.'), QLatin1Char('-'))
        .left(19);
}

QString BackupService::backupsDir()
{
    const QString path = QDir(AppPaths::programDir()).filePath(StorageLayout::kBackups);
    if (!QDir().mkpath(path)) {
        throw AppError(QStringLiteral("Klasör oluşturulamadı: ") + path);
    }
    return path;
}

void BackupService::prune()
{
    keepNewest(listBackups());
}

void BackupService::keepNewest(QList<QFileInfo> archives)
{
    for (qsizetype i = kKeptArchives; i < archives.size(); ++i) {
        QFile::remove(archives[i].absoluteFilePath());
    }
}

std::optional<QString> BackupService::oneDriveDir()
{
    QStringList candidates;
    for (const char* variable : {"OneDrive", "OneDriveConsumer", "OneDriveCommercial"}) {
        candidates.append(qEnvironmentVariable(variable));
    }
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
