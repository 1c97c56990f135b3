#include "services/restore/backup_restorer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <algorithm>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include "db/database_helper.h"
#include "services/backup_archive_writer.h"
#include "services/restore/database_file_swap.h"
#include "services/restore/restored_path_healer.h"
#include "services/storage_layout.h"
#include "utils/app_error.h"
#include "utils/app_paths.h"

const QString BackupRestorer::kNotAnArchive =
    QStringLiteral("Bu dosya geçerli bir yedek (zip) değil ya da bozuk.");
const QString BackupRestorer::kNoDatabase =
    QStringLiteral("Bu dosyada veritabanı bulunamadı — geçerli bir Orvanta yedeği değil.");
const QString BackupRestorer::kDamagedDatabase = QStringLiteral(
    "Yedekteki veritabanı dosyası bozuk görünüyor — geri yükleme iptal edildi, "
    "mevcut verileriniz değişmedi.");
const QString BackupRestorer::kNoSpace = QStringLiteral(
    "Diskte yedeği açmaya yetecek boş alan yok — geri yükleme iptal edildi, "
    "mevcut verileriniz değişmedi.");

namespace {

const QString kDatabasePrefix = QStringLiteral("db/");
const QString kFolderPrefix = QStringLiteral("mirvel/");
constexpr qint64 kChunk = 256 * 1024;
// The 16 bytes that begin every SQLite database file.
const QByteArray kSqliteHeader("SQLite format 3\0", 16);

struct Entry {
    zip_uint64_t index;
    QString name;
    zip_uint64_t size;
    std::time_t modified;
    std::optional<unsigned> mode;
};

class ArchiveIn {
public:
    explicit ArchiveIn(const QString& path)
    {
        int code = 0;
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
        if (!m_zip) {
            throw AppError(BackupRestorer::kNotAnArchive);
        }
        const zip_int64_t count = zip_get_num_entries(m_zip, 0);
        for (zip_int64_t i = 0; i < count; ++i) {
            zip_stat_t stat;
            if (zip_stat_index(m_zip, i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
                !(stat.valid & ZIP_STAT_SIZE)) {
                throw AppError(BackupRestorer::kNotAnArchive);
            }
            Entry entry{zip_uint64_t(i), QString::fromUtf8(stat.name), stat.size,
                        (stat.valid & ZIP_STAT_MTIME) ? stat.mtime : 0, std::nullopt};
            zip_uint8_t system = 0;
            zip_uint32_t attributes = 0;
            if (zip_file_get_external_attributes(m_zip, i, 0, &system, &attributes) == 0 &&
                system == ZIP_OPSYS_UNIX) {
                entry.mode = (attributes >> 16) & 0777;
            }
            m_entries.append(entry);
        }
    }
    ~ArchiveIn() { zip_discard(m_zip); }
    ArchiveIn(const ArchiveIn&) = delete;
    ArchiveIn& operator=(const ArchiveIn&) = delete;

    const QList<Entry>& entries() const { return m_entries; }

    // Streams the entry's content into `out` in chunks. Fails (false) on a read error, a bad
    // checksum, or content longer than the size the archive states, so that no entry can
    // write more than the free-space check counted.
    bool copy(const Entry& entry, QIODevice& out, QByteArray* head = nullptr) const
    {
        zip_file_t* file = zip_fopen_index(m_zip, entry.index, 0);
        if (!file) {
            return false;
        }
        QByteArray buffer(kChunk, Qt::Uninitialized);
        zip_uint64_t total = 0;
        bool ok = true;
        for (;;) {
            const zip_int64_t read = zip_fread(file, buffer.data(), buffer.size());
            if (read <= 0) {
                ok = read == 0;
                break;
            }
            total += zip_uint64_t(read);
            if (total > entry.size || out.write(buffer.constData(), read) != read) {
                ok = false;
                break;
            }
            if (head && head->size() < kSqliteHeader.size()) {
                head->append(buffer.constData(),
                             qMin<qsizetype>(read, kSqliteHeader.size() - head->size()));
            }
        }
        zip_fclose(file);
        return ok && total == entry.size;
    }

private:
    zip_t* m_zip = nullptr;
    QList<Entry> m_entries;
};

bool isFolderEntry(const Entry& entry)
{
    return entry.name.endsWith(QLatin1Char('/'));
}

// The path under the program folder that an entry of the folder part may be written to: no
// ".." step, no empty or absolute name, no link on the way (checked when written).
std::optional<QString> folderTarget(const Entry& entry, const QString& programDir)
{
    if (!entry.name.startsWith(kFolderPrefix)) {
        return std::nullopt;
    }
    const QString relative = entry.name.mid(kFolderPrefix.size());
    const QStringList steps = relative.split(QLatin1Char('/'));
    if (relative.isEmpty() || steps.contains(QStringLiteral("..")) ||
        relative.contains(QLatin1Char('\\')) || relative.contains(QChar(0))) {
        return std::nullopt;
    }
    const QString root = QDir::cleanPath(programDir);
    const QString target = QDir::cleanPath(root + QLatin1Char('/') + relative);
    if (!target.startsWith(root + QLatin1Char('/'))) {
        return std::nullopt;
    }
    return target;
}

bool isLink(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Creates the target's folders one step at a time below the program folder, refusing a step
// that is a link or a file.
bool makeFolders(const QString& root, const QString& target)
{
    const QStringList steps = target.mid(root.size() + 1).split(QLatin1Char('/'));
    QString path = root;
    for (qsizetype i = 0; i + 1 < steps.size(); ++i) {
        path += QLatin1Char('/') + steps[i];
        if (isLink(path)) {
            return false;
        }
        const QFileInfo info(path);
        if (info.exists() ? !info.isDir() : !QDir().mkdir(path)) {
            return false;
        }
    }
    return !isLink(target) && !QFileInfo(target).isDir();
}

void keepTimeAndMode(const QString& path, const Entry& entry)
{
    const QByteArray native = QFile::encodeName(path);
    if (entry.modified > 0) {
        const timespec times[2] = {{0, UTIME_OMIT}, {entry.modified, 0}};
        ::utimensat(AT_FDCWD, native.constData(), times, AT_SYMLINK_NOFOLLOW);
    }
    if (entry.mode) {
        // The program must keep reading and replacing its own files.
        ::chmod(native.constData(), *entry.mode | S_IRUSR | S_IWUSR);
    }
}

bool writeEntry(const ArchiveIn& archive, const Entry& entry, const QString& root,
                const QString& target)
{
    if (!makeFolders(root, target)) {
        return false;
    }
    // Written beside the target and renamed over it, so a failed entry keeps the old file.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || !archive.copy(entry, out)) {
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) {
        return false;
    }
    keepTimeAndMode(target, entry);
    return true;
}

// Writes the database entry to "<db>.restoring", flushed to disk. False when the content is
// not a sound SQLite database; the file is then removed again.
bool writeRestoringDatabase(const ArchiveIn& archive, const Entry& entry, const QString& path)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw AppError(
            QStringLiteral("Dosya oluşturulamadı: %1 (%2)").arg(path, out.errorString()));
    }
    QByteArray head;
    const bool copied = archive.copy(entry, out, &head);
    const bool flushed = out.flush() && ::fsync(out.handle()) == 0;
    out.close();
    if (!flushed) {
        QFile::remove(path);
        throw AppError(QStringLiteral("Dosya yazılamadı: %1").arg(path));
    }
    if (!copied || head != kSqliteHeader || !DatabaseFileSwap::isSound(path)) {
        QFile::remove(path);
        return false;
    }
    return true;
}

}  // namespace

QStringList BackupRestorer::restore(const QString& archivePath)
{
    const ArchiveIn archive(archivePath);
    const QList<Entry>& entries = archive.entries();
    const auto database = std::find_if(entries.begin(), entries.end(), [](const Entry& entry) {
        return entry.name.startsWith(kDatabasePrefix) && !isFolderEntry(entry);
    });
    if (database == entries.end()) {
        throw AppError(kNoDatabase);
    }

    // The files to put back in archive order, with their targets (none: not written).
    const QString programDir = QDir::cleanPath(AppPaths::programDir());
    QList<std::pair<const Entry*, std::optional<QString>>> files;
    zip_uint64_t needed = database->size;
    for (const Entry& entry : entries) {
        if (entry.name.startsWith(kDatabasePrefix) || isFolderEntry(entry)) {
            continue;
        }
        std::optional<QString> target = folderTarget(entry, programDir);
        const QString relative = target ? target->mid(programDir.size() + 1) : QString();
        if (relative == StorageLayout::kDatabase) {
            // The folder part's copy of the database: the file is replaced only by the swap.
            continue;
        }
        if (BackupArchiveWriter::isLeftOut(relative)) {
            target.reset();
        }
        if (target) {
            needed += entry.size;
        }
        files.append({&entry, target});
    }
    const qint64 available = QStorageInfo(programDir).bytesAvailable();
    if (available >= 0 && needed > zip_uint64_t(available)) {
        throw AppError(kNoSpace);
    }

    const QString databasePath = DatabaseHelper::instance().dbFilePath();
    const QString restoringPath =
        QFileInfo(databasePath).dir().filePath(StorageLayout::kDatabaseRestoring);
    if (!writeRestoringDatabase(archive, *database, restoringPath)) {
        throw AppError(kDamagedDatabase);
    }
    DatabaseHelper::instance().close();
    DatabaseFileSwap::replace(databasePath, restoringPath);

    QStringList notRestored;
    for (const auto& [entry, target] : files) {
        if (!target || !writeEntry(archive, *entry, programDir, *target)) {
            notRestored.append(entry->name);
        }
    }
    try {
        RestoredPathHealer::heal(DatabaseHelper::instance().database(), programDir);
    } catch (...) {
        // The files are back; a path that stays old only shows its document as missing.
    }
    return notRestored;
}
