#include "services/restore/backup_restorer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QStorageInfo>

#include <algorithm>
#include <optional>

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include "db/database_helper.h"
#include "db/schema_indexes.h"
#include "db/sql_transaction.h"
#include "db/sqlite_database.h"
#include "services/restore/restore_messages.h"
#include "services/restore/restore_swap.h"
#include "services/restore/restored_database_check.h"
#include "services/restore/restored_path_healer.h"
#include "services/restore/zip_layout.h"
#include "services/storage_layout.h"
#include "utils/app_error.h"
#include "utils/app_paths.h"

namespace {

const QString kDatabasePrefix = QStringLiteral("db/");
const QString kFolderPrefix = QStringLiteral("mirvel/");
constexpr qint64 kChunk = 256 * 1024;
constexpr quint8 kUnixSystem = 3;
// The 16 bytes that begin every SQLite database file.
const QByteArray kSqliteHeader("SQLite format 3\0", 16);

struct Entry {
    zip_uint64_t index;
    // As the archive names it, and its place in the backup's own layout.
    QString name;
    QString path;
    quint64 size;
    std::time_t modified;
};

[[noreturn]] void refuse(const QString& message)
{
    throw AppError(message);
}

[[noreturn]] void writeFailed(const QString& path)
{
    throw AppError(QStringLiteral("Dosya yazılamadı: %1 (%2)")
                       .arg(path, QString::fromLocal8Bit(strerror(errno))));
}

// A name that points above or outside the folder it is unpacked into, with either separator.
bool leavesTheFolder(const QString& name)
{
    const QString slashed = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList steps = slashed.split(QLatin1Char('/'));
    const bool drive = steps.first().size() == 2 && steps.first()[1] == QLatin1Char(':');
    return slashed.startsWith(QLatin1Char('/')) || drive || steps.contains(QStringLiteral(".."));
}

// A path of plain steps that this program would write itself.
bool isPlainPath(const QString& relative)
{
    for (const QChar c : relative) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QLatin1Char('\\')) {
            return false;
        }
    }
    const QStringList steps = relative.split(QLatin1Char('/'));
    return !steps.contains(QString()) && !steps.contains(QStringLiteral("."));
}

enum class Copied { whole, unreadable, tooLong };

class ArchiveIn {
public:
    // Opens the archive whose layout was read and checked, and takes its entries from libzip,
    // which must see the same entries with the same sizes.
    ArchiveIn(const QString& path, const QList<ZipLayout::Entry>& layout)
    {
        int code = 0;
        m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
        if (!m_zip || zip_get_num_entries(m_zip, 0) != zip_int64_t(layout.size())) {
            refuse(RestoreMessages::kNotAnArchive);
        }
        for (qsizetype i = 0; i < layout.size(); ++i) {
            const ZipLayout::Entry& placed = layout[i];
            zip_stat_t stat;
            if (zip_stat_index(m_zip, zip_uint64_t(i), 0, &stat) != 0 ||
                (stat.valid & (ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE)) !=
                    (ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE) ||
                stat.size != placed.size || stat.comp_size != placed.compressedSize ||
                placed.isEncrypted()) {
                refuse(RestoreMessages::kNotAnArchive);
            }
            const QString name = QString::fromUtf8(stat.name);
            m_entries.append({zip_uint64_t(i), name, name, stat.size,
                              (stat.valid & ZIP_STAT_MTIME) ? stat.mtime : 0});
        }
        const QString top = enclosingFolder();
        for (Entry& entry : m_entries) {
            entry.path = entry.name.mid(top.size());
        }
    }
    ~ArchiveIn() { zip_discard(m_zip); }
    ArchiveIn(const ArchiveIn&) = delete;
    ArchiveIn& operator=(const ArchiveIn&) = delete;

    const QList<Entry>& entries() const { return m_entries; }

    // A backup unpacked and zipped again as a folder ("compress the folder") holds the backup
    // one folder down: the one folder, with its "/", that every entry lies in, when the archive
    // has no database of its own at the top. Only one level is looked through.
    QString enclosingFolder() const
    {
        QString top;
        for (const Entry& entry : m_entries) {
            if (entry.name.startsWith(kDatabasePrefix)) {
                return {};
            }
            const qsizetype slash = entry.name.indexOf(QLatin1Char('/'));
            if (slash <= 0 || (!top.isEmpty() && QStringView(entry.name).left(slash + 1) != top)) {
                return {};
            }
            top = entry.name.left(slash + 1);
        }
        return top;
    }

    // Streams the entry into the file descriptor, never more than the size it states; the
    // first bytes go to `head` when asked. A failed write throws.
    Copied copy(const Entry& entry, int fd, const QString& path, QByteArray* head = nullptr)
    {
        zip_file_t* file = zip_fopen_index(m_zip, entry.index, 0);
        if (!file) {
            return Copied::unreadable;
        }
        quint64 total = 0;
        Copied result = Copied::whole;
        for (;;) {
            const zip_int64_t read = zip_fread(file, m_buffer.data(), m_buffer.size());
            if (read <= 0) {
                if (read < 0 || total != entry.size) {
                    result = Copied::unreadable;
                }
                break;
            }
            total += quint64(read);
            if (total > entry.size) {
                result = Copied::tooLong;
                break;
            }
            for (zip_int64_t written = 0; written < read;) {
                const ssize_t n =
                    ::write(fd, m_buffer.constData() + written, size_t(read - written));
                if (n < 0 && errno == EINTR) {
                    continue;
                }
                if (n <= 0) {
                    zip_fclose(file);
                    writeFailed(path);
                }
                written += n;
            }
            if (head && head->size() < kSqliteHeader.size()) {
                head->append(m_buffer.constData(),
                             qMin<qsizetype>(read, kSqliteHeader.size() - head->size()));
            }
        }
        zip_fclose(file);
        return result;
    }

private:
    zip_t* m_zip = nullptr;
    QList<Entry> m_entries;
    QByteArray m_buffer{kChunk, Qt::Uninitialized};
};

// Refuses the archive for an entry that is a link or another special file, or whose name leads
// out of the folder it is unpacked into; every entry is looked at, also those not restored.
void refuseHostileEntries(const QList<ZipLayout::Entry>& layout, const QList<Entry>& entries)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (leavesTheFolder(entries[i].name)) {
            refuse(RestoreMessages::kEscapingEntry);
        }
        if (layout[i].system == kUnixSystem) {
            const unsigned type = (layout[i].attributes >> 16) & S_IFMT;
            if (type != 0 && type != S_IFREG && type != S_IFDIR) {
                refuse(RestoreMessages::kLinkEntry);
            }
        }
    }
}

// Creates the staged file with the program's usual mode and fills it from the entry.
Copied stageEntry(ArchiveIn& archive, const Entry& entry, const QString& path,
                  QByteArray* head = nullptr)
{
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        writeFailed(path);
    }
    Copied copied = Copied::unreadable;
    try {
        copied = archive.copy(entry, fd, path, head);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (copied == Copied::whole && entry.modified > 0) {
        const timespec times[2] = {{0, UTIME_OMIT}, {entry.modified, 0}};
        ::futimens(fd, times);
    }
    if (::close(fd) != 0) {
        writeFailed(path);
    }
    return copied;
}

// Brings the staged database to the current schema with the indexes the program makes, and
// re-points its stored paths at the files as they will lie once the swap is done.
void prepareDatabase(const QString& path, const QString& programDir,
                     const QSet<QString>& stagedFiles)
{
    const std::unique_ptr<SqliteDatabase> db = SqliteDatabase::open(path);
    // The staged files are put on the disk together when the staging is sealed.
    db->executeScript(QStringLiteral("PRAGMA synchronous = OFF"));
    const int version = db->userVersion();
    if (version < DatabaseHelper::kSchemaVersion) {
        SqlTransaction transaction(*db, SqlTransaction::Mode::Exclusive);
        DatabaseHelper::onUpgrade(*db, version, DatabaseHelper::kSchemaVersion);
        db->setUserVersion(DatabaseHelper::kSchemaVersion);
        transaction.commit();
    }
    SchemaIndexes::createAll(*db);
    const QString root = QDir::cleanPath(programDir) + QLatin1Char('/');
    RestoredPathHealer::heal(*db, programDir, [&](const QString& stored) {
        const QString clean = QDir::cleanPath(stored);
        if (clean.startsWith(root) && stagedFiles.contains(clean.mid(root.size()))) {
            return true;
        }
        return QFileInfo::exists(clean);
    });
}

}  // namespace

BackupRestorer::Staged BackupRestorer::stage(const QString& archivePath, const QString& programDir,
                                             const Progress& progress)
{
    const QList<ZipLayout::Entry> layout = ZipLayout::read(archivePath);
    ArchiveIn archive(archivePath, layout);
    const QList<Entry>& entries = archive.entries();
    refuseHostileEntries(layout, entries);

    // What goes where, in archive order; a later entry of the same path replaces an earlier.
    const Entry* database = nullptr;
    QList<std::pair<QString, const Entry*>> files;
    QHash<QString, qsizetype> placeOf;
    QList<const Entry*> notRestored;
    for (const Entry& entry : entries) {
        if (entry.path.isEmpty() || entry.path.endsWith(QLatin1Char('/'))) {
            continue;  // folders that were empty are not made again
        }
        if (entry.path.startsWith(kDatabasePrefix)) {
            database = database ? database : &entry;
            continue;
        }
        const QString relative =
            entry.path.startsWith(kFolderPrefix) ? entry.path.mid(kFolderPrefix.size()) : QString();
        if (relative == StorageLayout::kDatabase) {
            continue;  // the folder part's copy: the database comes only from "db/"
        }
        if (relative.isEmpty() || !isPlainPath(relative) ||
            StorageLayout::isWorkingFile(relative.section(QLatin1Char('/'), 0, 0))) {
            notRestored.append(&entry);
        } else if (placeOf.contains(relative)) {
            files[placeOf.value(relative)].second = &entry;
        } else {
            placeOf.insert(relative, files.size());
            files.append({relative, &entry});
        }
    }
    if (!database) {
        refuse(RestoreMessages::kNoDatabase);
    }

    quint64 total = database->size;
    for (const auto& [relative, entry] : files) {
        total += entry->size;
    }
    const qint64 available = QStorageInfo(programDir).bytesAvailable();
    if (available >= 0 && total + quint64(kSpaceMargin) > quint64(available)) {
        refuse(RestoreMessages::kNoSpace);
    }
    const qint64 archiveSize = QFileInfo(archivePath).size();
    if (total > quint64(qMax(kMaxExpansion * archiveSize, kExpansionFloor))) {
        refuse(RestoreMessages::kTooLarge);
    }

    // Files with a link, a file or a folder in their way stay out.
    RestoreSwap swap(programDir);
    QSet<QString> checked;
    QList<std::pair<QString, const Entry*>> placeable;
    QStringList newFolders;
    QSet<QString> folderSeen;
    for (const auto& file : files) {
        if (!swap.canPlace(file.first, checked)) {
            notRestored.append(file.second);
            continue;
        }
        placeable.append(file);
        const QStringList steps = file.first.split(QLatin1Char('/'));
        QString folder;
        for (qsizetype i = 0; i + 1 < steps.size(); ++i) {
            folder += (i ? QStringLiteral("/") : QString()) + steps[i];
            if (!folderSeen.contains(folder)) {
                folderSeen.insert(folder);
                if (!QFileInfo(swap.programDir() + QLatin1Char('/') + folder).isDir()) {
                    newFolders.append(folder);
                }
            }
        }
    }

    swap.prepare();
    Staged staged;
    try {
        const QString stagedDatabase = swap.stagedPath(StorageLayout::kDatabase);
        QByteArray head;
        const Copied copied = stageEntry(archive, *database, stagedDatabase, &head);
        if (copied == Copied::tooLong) {
            refuse(RestoreMessages::kTooLarge);
        }
        if (copied != Copied::whole || head != kSqliteHeader) {
            refuse(RestoreMessages::kDamagedDatabase);
        }
        RestoredDatabaseCheck::check(stagedDatabase);

        QSet<QString> madeFolders;
        RestoreSwap::Plan plan{{}, newFolders};
        QSet<QString> stagedFiles;
        for (qsizetype i = 0; i < placeable.size(); ++i) {
            const auto& [relative, entry] = placeable[i];
            const QString path = swap.stagedPath(relative);
            const QString folder = QFileInfo(path).path();
            if (!madeFolders.contains(folder)) {
                if (!QDir().mkpath(folder)) {
                    writeFailed(folder);
                }
                madeFolders.insert(folder);
            }
            switch (stageEntry(archive, *entry, path)) {
            case Copied::whole:
                plan.files.append(relative);
                stagedFiles.insert(relative);
                break;
            case Copied::unreadable:
                QFile::remove(path);
                notRestored.append(entry);
                break;
            case Copied::tooLong:
                // Stated sizes are what the checks above counted: the archive lies.
                refuse(RestoreMessages::kTooLarge);
            }
            if (progress) {
                progress(int(i + 1), int(placeable.size()));
            }
            RestoreSwap::reachStep(QStringLiteral("unpacked"));
        }
        prepareDatabase(stagedDatabase, programDir, stagedFiles);
        plan.files.append(StorageLayout::kDatabase);
        swap.seal(plan);
        RestoreSwap::reachStep(QStringLiteral("sealed"));
        staged.files = int(stagedFiles.size());
    } catch (...) {
        swap.discard();
        throw;
    }

    std::sort(notRestored.begin(), notRestored.end(),
              [](const Entry* a, const Entry* b) { return a->index < b->index; });
    for (const Entry* entry : notRestored) {
        staged.notRestored.append(entry->name);
    }
    return staged;
}

QStringList BackupRestorer::restore(const QString& archivePath)
{
    const QString programDir = AppPaths::programDir();
    const Staged staged = stage(archivePath, programDir);
    RestoreSwap swap(programDir);
    QStringList notPlaced;
    try {
        notPlaced = swap.placeFiles();
    } catch (...) {
        swap.rollBack();
        throw;
    }
    swap.placeDatabase(DatabaseHelper::instance());
    try {
        swap.commit();
    } catch (...) {
        DatabaseHelper::instance().close();
        swap.rollBack();
        throw;
    }
    swap.cleanUp();
    QStringList notRestored = staged.notRestored;
    for (const QString& relative : notPlaced) {
        notRestored.append(kFolderPrefix + relative);
    }
    return notRestored;
}
