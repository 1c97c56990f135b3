/*
 * Builds a backup ZIP with libzip and checks it by reading it back. write() first lists the
 * program folder in memory, then queues the database copy and the listed entries in an ArchiveOut,
 * whose close() does the actual reading and compressing. The names it returns, in the order they
 * were added, are what verify() compares the archive with. Libzip errors and failed checks are
 * thrown as AppError.
 */
#include "services/backup_archive_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <sys/stat.h>
#include <zip.h>

#include "services/database_snapshot.h"
#include "services/restore/zip_layout.h"
#include "services/storage_layout.h"
#include "utils/app_error.h"

namespace {

const QString kDatabaseEntry = QStringLiteral("db/") + StorageLayout::kDatabase;
const QString kFolderPrefix = QStringLiteral("mirvel/");
// zip's own default level; the benchmark holds the archive against `zip -r`.
constexpr zip_uint32_t kDeflateLevel = 6;

// Owns one libzip handle from opening to closing. The add methods only queue entries, so each
// source file must stay in place and readable until close() returns.
class ArchiveOut {
public:
    explicit ArchiveOut(const QString& path) : m_path(path)
    {
        int code = 0;
        // ZIP_TRUNCATE ignores what an existing file holds, so the entry list starts empty;
        // ZIP_CREATE accepts a path where no file exists yet.
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        if (!m_zip) {
            zip_error_t error;
            zip_error_init_with_code(&error, code);
            const QString message = QString::fromUtf8(zip_error_strerror(&error));
            zip_error_fini(&error);
            fail(message);
        }
    }
    ~ArchiveOut()
    {
        // The handle is still set only when close() was not reached or failed; discarding it drops
        // the queued entries without writing them.
        if (m_zip) {
            zip_discard(m_zip);
        }
    }
    ArchiveOut(const ArchiveOut&) = delete;
    ArchiveOut& operator=(const ArchiveOut&) = delete;

    void addFile(const QString& name, const QString& path, std::time_t modified, unsigned mode)
    {
        // Start 0 and length -1 mean the whole file.
        zip_source_t* source = zip_source_file(m_zip, QFile::encodeName(path).constData(), 0, -1);
        if (!source) {
            failWithArchiveError();
        }
        const zip_int64_t index = zip_file_add(m_zip, name.toUtf8().constData(), source,
                                               ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        // A successful add hands the source over to the archive; after a failed one it still
        // belongs to the caller and must be freed here.
        if (index < 0) {
            zip_source_free(source);
            failWithArchiveError();
        }
        if (zip_set_file_compression(m_zip, index, ZIP_CM_DEFLATE, kDeflateLevel) != 0) {
            failWithArchiveError();
        }
        describe(index, modified, S_IFREG | mode);
    }

    void addFolder(const QString& name, std::time_t modified, unsigned mode)
    {
        const zip_int64_t index = zip_dir_add(m_zip, name.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            failWithArchiveError();
        }
        describe(index, modified, S_IFDIR | mode);
    }

    // Writes the archive; libzip reads the files now, one after another, and reports the
    // share of entries done.
    void close(const BackupArchiveWriter::Progress& progress, int entries)
    {
        struct Report {
            const BackupArchiveWriter::Progress* progress;
            int entries;
        } report{&progress, entries};
        if (progress) {
            zip_register_progress_callback_with_state(
                m_zip, 0.001,
                [](zip_t*, double done, void* data) {
                    // libzip passes a fraction from 0.0 to 1.0: at 0.5 with 300 entries the
                    // callback gets 150 and 300. The cast rounds down.
                    const auto* report = static_cast<const Report*>(data);
                    (*report->progress)(int(done * report->entries), report->entries);
                },
                nullptr, &report);
        }
        if (zip_close(m_zip) != 0) {
            failWithArchiveError();
        }
        // zip_close frees the handle only when it succeeds. Clearing the pointer keeps the
        // destructor from discarding a freed handle, while after a failure the destructor still
        // finds it.
        m_zip = nullptr;
    }

private:
    // Unix modes sit in the upper 16 bits of the external attributes. A regular file with
    // permissions 0644 has the mode 0100644, which is 0x81A4 and is stored as 0x81A40000.
    void describe(zip_int64_t index, std::time_t modified, unsigned mode)
    {
        if (zip_file_set_mtime(m_zip, index, modified, 0) != 0 ||
            zip_file_set_external_attributes(m_zip, index, 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(mode) << 16) != 0) {
            failWithArchiveError();
        }
    }

    [[noreturn]] void failWithArchiveError()
    {
        fail(QString::fromUtf8(zip_error_strerror(zip_get_error(m_zip))));
    }
    [[noreturn]] void fail(const QString& detail) const
    {
        throw AppError(QStringLiteral("Yedek dosyası yazılamadı: %1 (%2)").arg(m_path, detail));
    }

    QString m_path;
    zip_t* m_zip = nullptr;
};

// What the folder part holds, listed before anything is written so that progress can count.
struct FolderEntry {
    // Path inside the archive; a folder's name ends with a slash.
    QString name;
    QString path;  // empty for a folder
    std::time_t modified;
    // Permission bits only; ArchiveOut adds the file type bits when it queues the entry.
    unsigned mode;
};

class FolderPart {
public:
    explicit FolderPart(const QString& skipPrefix) : m_skipPrefix(skipPrefix) {}

    // Depth first, each folder's entry before its content. Links are neither followed nor
    // stored, so nothing outside the folder can enter the archive.
    void list(const QDir& folder, const QString& entryPrefix, bool topLevel)
    {
        const QFileInfoList children = folder.entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& child : children) {
            // Tested only directly under the program folder, so a deeper file that happens to have
            // such a name is still archived.
            if (topLevel && BackupArchiveWriter::isLeftOut(child.fileName())) {
                continue;
            }
            const QString path = child.absoluteFilePath();
            // Compared as plain text: for the archive /p/a.zip this also passes over
            // /p/a.zip.Xy12.
            if (path.startsWith(m_skipPrefix)) {
                continue;
            }
            struct stat info {};
            // lstat describes a symbolic link itself, not its target, so a link matches neither
            // branch below and is dropped. A file that vanished after the listing is passed over
            // as well.
            if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
                continue;
            }
            const QString name = entryPrefix + child.fileName();
            if (S_ISDIR(info.st_mode)) {
                // Folders get their own entry, so an empty one survives and each keeps its time
                // and permissions.
                m_entries.append({name + QLatin1Char('/'), QString(), info.st_mtime,
                                  unsigned(info.st_mode & 07777)});
                list(QDir(path), name + QLatin1Char('/'), false);
            } else if (S_ISREG(info.st_mode)) {
                m_entries.append({name, path, info.st_mtime, unsigned(info.st_mode & 07777)});
            }
        }
    }

    const QList<FolderEntry>& entries() const { return m_entries; }

private:
    QString m_skipPrefix;
    QList<FolderEntry> m_entries;
};

}  // namespace

QStringList BackupArchiveWriter::write(const QString& archivePath, const DatabaseSnapshot* database,
                                       const QString& programDir, const Progress& progress)
{
    // The archive being written, and libzip's temporary file beside it.
    FolderPart folder(QFileInfo(archivePath).absoluteFilePath());
    if (QDir(programDir).exists()) {
        folder.list(QDir(programDir), kFolderPrefix, true);
    }
    QStringList names;
    ArchiveOut archive(archivePath);
    if (database) {
        // The snapshot must outlive archive.close(), because libzip opens its file only then.
        archive.addFile(kDatabaseEntry, database->path(), database->modified(),
                        database->permissions());
        names.append(kDatabaseEntry);
    }
    for (const FolderEntry& entry : folder.entries()) {
        if (entry.path.isEmpty()) {
            archive.addFolder(entry.name, entry.modified, entry.mode);
        } else {
            archive.addFile(entry.name, entry.path, entry.modified, entry.mode);
        }
        // Appended in step with the add calls: verify() compares position by position, so a
        // different order here would make it refuse a good archive.
        names.append(entry.name);
    }
    archive.close(progress, int(names.size()));
    return names;
}

void BackupArchiveWriter::verify(const QString& archivePath, const QStringList& names)
{
    // Each call throws, so the code after a check runs only when that check has passed.
    const auto fail = [&](const QString& detail) {
        throw AppError(
            QStringLiteral("Yedek dosyası doğrulanamadı: %1 (%2)").arg(archivePath, detail));
    };
    const QList<ZipLayout::Entry> layout = ZipLayout::read(archivePath);
    if (layout.size() != names.size()) {
        fail(QStringLiteral("kayıt sayısı tutmuyor"));
    }
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (QString::fromUtf8(layout[i].name) != names[i]) {
            fail(names[i]);
        }
    }
    // An archive written without a database has nothing more to check here.
    if (!names.contains(kDatabaseEntry)) {
        return;
    }
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &code);
    if (!zip) {
        fail(QStringLiteral("açılamadı"));
    }
    // The archive is open for reading only, so discarding just releases the handle, also when
    // fail() throws below.
    const auto discard = qScopeGuard([&] { zip_discard(zip); });
    // Read to its end, so that libzip compares the checksum.
    zip_file_t* file = zip_fopen(zip, kDatabaseEntry.toUtf8().constData(), 0);
    if (!file) {
        fail(kDatabaseEntry);
    }
    QByteArray buffer(256 * 1024, Qt::Uninitialized);
    QByteArray head;
    zip_int64_t read = 0;
    while ((read = zip_fread(file, buffer.data(), buffer.size())) > 0) {
        // Only the first chunk fills the head; later chunks are read just to reach the end.
        if (head.isEmpty()) {
            head = buffer.left(qMin<qsizetype>(read, 16));
        }
    }
    zip_fclose(file);
    // zip_fread returns 0 at the end and a negative value on an error, a checksum mismatch
    // included. The explicit length of 16 keeps the zero byte that ends the SQLite header.
    if (read < 0 || head != QByteArray("SQLite format 3\0", 16)) {
        fail(kDatabaseEntry);
    }
}

bool BackupArchiveWriter::isLeftOut(const QString& topLevelName)
{
    return StorageLayout::isWorkingFile(topLevelName);
}
