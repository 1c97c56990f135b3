#include "services/backup_archive_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <zip.h>

#include "services/database_snapshot.h"
#include "services/storage_layout.h"
#include "utils/app_error.h"

namespace {

const QString kDatabaseEntry = QStringLiteral("db/") + StorageLayout::kDatabase;
const QString kFolderPrefix = QStringLiteral("mirvel/");
// zip's own default level; the benchmark holds the archive against `zip -r`.
constexpr zip_uint32_t kDeflateLevel = 6;

class ArchiveOut {
public:
    explicit ArchiveOut(const QString& path) : m_path(path)
    {
        int code = 0;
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
        if (m_zip) {
            zip_discard(m_zip);
        }
    }
    ArchiveOut(const ArchiveOut&) = delete;
    ArchiveOut& operator=(const ArchiveOut&) = delete;

    void addFile(const QString& name, const QString& path, std::time_t modified, unsigned mode)
    {
        zip_source_t* source = zip_source_file(m_zip, QFile::encodeName(path).constData(), 0, -1);
        if (!source) {
            failWithArchiveError();
        }
        const zip_int64_t index = zip_file_add(m_zip, name.toUtf8().constData(), source,
                                               ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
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

    // Writes the archive; libzip reads the files now, one after another.
    void close()
    {
        if (zip_close(m_zip) != 0) {
            failWithArchiveError();
        }
        m_zip = nullptr;
    }

private:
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

class FolderPart {
public:
    FolderPart(ArchiveOut& archive, const QString& skipPrefix)
        : m_archive(archive), m_skipPrefix(skipPrefix)
    {}

    // Depth first, each folder's entry before its content. Links are neither followed nor
    // stored, so nothing outside the folder can enter the archive.
    void add(const QDir& folder, const QString& entryPrefix, bool topLevel)
    {
        const QFileInfoList children = folder.entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& child : children) {
            if (topLevel && BackupArchiveWriter::isLeftOut(child.fileName())) {
                continue;
            }
            const QString path = child.absoluteFilePath();
            if (path.startsWith(m_skipPrefix)) {
                continue;
            }
            struct stat info {};
            if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
                continue;
            }
            const QString name = entryPrefix + child.fileName();
            if (S_ISDIR(info.st_mode)) {
                m_archive.addFolder(name + QLatin1Char('/'), info.st_mtime, info.st_mode & 07777);
                add(QDir(path), name + QLatin1Char('/'), false);
            } else if (S_ISREG(info.st_mode)) {
                m_archive.addFile(name, path, info.st_mtime, info.st_mode & 07777);
            }
        }
    }

private:
    ArchiveOut& m_archive;
    QString m_skipPrefix;
};

}  // namespace

void BackupArchiveWriter::write(const QString& archivePath, const DatabaseSnapshot* database,
                                const QString& programDir)
{
    ArchiveOut archive(archivePath);
    if (database) {
        archive.addFile(kDatabaseEntry, database->path(), database->modified(),
                        database->permissions());
    }
    const QDir folder(programDir);
    if (folder.exists()) {
        // The archive being written, and libzip's temporary file beside it.
        FolderPart(archive, QFileInfo(archivePath).absoluteFilePath())
            .add(folder, kFolderPrefix, true);
    }
    archive.close();
}

bool BackupArchiveWriter::isLeftOut(const QString& topLevelName)
{
    static const QStringList names = {
        StorageLayout::kDatabase,
        StorageLayout::kDatabase + QStringLiteral("-journal"),
        StorageLayout::kDatabase + QStringLiteral("-wal"),
        StorageLayout::kDatabase + QStringLiteral("-shm"),
        StorageLayout::kDatabaseRestoring,
        StorageLayout::kDatabaseBeforeRestore,
        StorageLayout::kBackups,
    };
    return names.contains(topLevelName);
}
