/*
 * Writes bytes into subfolders of the program folder and deletes files from it. A save makes sure
 * its folder exists, writes the bytes to a temporary file there, then renames that file to the
 * first free candidate name. Names either carry a millisecond stamp or come from the caller,
 * cleaned, with a counter added on a clash. Before a path from the database is deleted, its real
 * location is resolved and checked.
 */
#include "services/storage_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QtDebug>

#include "services/storage_layout.h"
#include "utils/app_error.h"
#include "utils/app_paths.h"
#include "utils/clock.h"

namespace {

const QString kPdfSuffix = QStringLiteral(".pdf");
const QString kDefaultImageExtension = QStringLiteral(".jpg");
// Compared with a lower-cased extension without its dot, so entries must be written that way.
const QStringList kImageExtensions = {
    QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("webp"),
    QStringLiteral("heic"), QStringLiteral("heif"), QStringLiteral("gif"), QStringLiteral("bmp")};

// The bytes written whole under a hidden name in the folder, then given the file's name only
// where nothing is there yet: a write that fails or is cut off leaves no part of a file under
// the name the user goes to, and an existing file is never replaced.
class WrittenAside {
public:
    // The temporary file lies in the target folder itself, so the later rename stays within one
    // file system. When a step here throws, the member is already built, and its destruction
    // removes the temporary file.
    WrittenAside(const QString& folder, const QByteArray& bytes)
        : m_file(QDir(folder).filePath(QStringLiteral(".yaziliyor_XXXXXX")))
    {
        if (!m_file.open()) {
            throw AppError(
                QStringLiteral("Dosya oluşturulamadı: %1 (%2)").arg(folder, m_file.errorString()));
        }
        // A write of full length may still sit in the buffer, so the flush is checked too; a full
        // disk can show up only there.
        if (m_file.write(bytes) != bytes.size() || !m_file.flush()) {
            throw AppError(QStringLiteral("Dosya yazılamadı: %1 (%2)")
                               .arg(m_file.fileName(), m_file.errorString()));
        }
        m_file.close();
    }

    // False when a file of that name exists already; the bytes wait for another name.
    bool placeAt(const QString& path)
    {
        if (QFile::rename(m_file.fileName(), path)) {
            // The object still knows the old temporary name, which the destructor must no longer
            // try to delete.
            m_file.setAutoRemove(false);
            return true;
        }
        // A link to nothing counts as taken too, although exists() follows it and says no. Any
        // other failure has to throw: the callers answer false with another name, and would go on
        // without end if no name could work.
        if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
            return false;
        }
        throw AppError(QStringLiteral("Dosya oluşturulamadı: %1").arg(path));
    }

private:
    QTemporaryFile m_file;
};

}  // namespace

QString StorageService::saveDocument(const QByteArray& bytes, std::optional<qint64> personId,
                                     const QString& fileName)
{
    return saveWithoutOverwrite(subfolder(StorageLayout::documentsFolder(personId)),
                                cleanName(fileName, true), bytes);
}

QString StorageService::saveOutput(const QByteArray& bytes, const QString& fileName)
{
    return saveWithoutOverwrite(subfolder(StorageLayout::kOutputs), cleanName(fileName, true),
                                bytes);
}

QString StorageService::saveGenericOutput(const QByteArray& bytes, const QString& fileName)
{
    // No suffix is forced here: "rapor.docx" stays as it is, while the two saves above would make
    // it "rapor.docx.pdf".
    return saveWithoutOverwrite(subfolder(StorageLayout::kOutputs), cleanName(fileName, false),
                                bytes);
}

QString StorageService::saveServisFoto(const QByteArray& bytes, const QString& extension)
{
    return saveStamped(StorageLayout::kServisPhotos, StorageLayout::kServisPhotoPrefix,
                       imageExtension(extension), bytes);
}

QString StorageService::saveServisImza(const QByteArray& png, qint64& stampMs)
{
    return saveStamped(StorageLayout::kServisSignatures, StorageLayout::kServisSignaturePrefix,
                       QStringLiteral(".png"), png, &stampMs);
}

QString StorageService::savePersonPhoto(const QByteArray& bytes, const QString& extension)
{
    return saveStamped(StorageLayout::kPersonPhotos, StorageLayout::kPersonPhotoPrefix,
                       imageExtension(extension), bytes);
}

// The source is read completely before anything is written, so an unreadable picture creates
// neither folder nor file.
QString StorageService::saveReceipt(const QString& sourcePath)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        throw AppError(
            QStringLiteral("Dosya okunamadı: %1 (%2)").arg(sourcePath, source.errorString()));
    }
    const QByteArray bytes = source.readAll();
    // readAll() has no error result of its own and returns what it got so far, so the error state
    // tells a partial read from a full one.
    if (source.error() != QFileDevice::NoError) {
        throw AppError(
            QStringLiteral("Dosya okunamadı: %1 (%2)").arg(sourcePath, source.errorString()));
    }
    // The part after the last dot, without it: "a.b.png" gives "png".
    const QString suffix = QFileInfo(sourcePath).suffix();
    return saveStamped(StorageLayout::kReceipts, StorageLayout::kReceiptPrefix,
                       suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix, bytes);
}

QString StorageService::saveSitePhoto(const QByteArray& bytes, const QString& extension)
{
    // Whatever it holds, the extension never leads out of the folder.
    return saveStamped(StorageLayout::kSitePhotos, StorageLayout::kSitePhotoPrefix,
                       cleanName(extension, false), bytes);
}

QString StorageService::saveStamped(const QString& folderName, const QString& prefix,
                                    const QString& suffix, const QByteArray& bytes, qint64* stampMs)
{
    const QDir folder(subfolder(folderName));
    // The bytes are written once; the loop only tries names for them.
    WrittenAside written(folder.absolutePath(), bytes);
    // Two files of one millisecond: the later one takes the next free millisecond, so the
    // name keeps its pattern and neither overwrites the other.
    for (qint64 ms = Clock::nowMs();; ++ms) {
        // With the prefix "fis_" and the suffix ".png", a taken "fis_1000.png" leads to
        // "fis_1001.png".
        const QString path = folder.absoluteFilePath(prefix + QString::number(ms) + suffix);
        if (written.placeAt(path)) {
            // The caller gets the number that is in the name, which can be later than the clock
            // reading.
            if (stampMs) {
                *stampMs = ms;
            }
            return path;
        }
    }
}

void StorageService::deleteFile(const QString& path)
{
    QFile file(path);
    if (file.exists() && !file.remove()) {
        throw AppError(QStringLiteral("Dosya silinemedi: %1 (%2)").arg(path, file.errorString()));
    }
}

bool StorageService::deleteStoredFile(const QString& path)
{
    const QFileInfo stored(path);
    // A link to nothing is not treated as missing. It goes on to the check below, where its
    // canonical path is empty, and is refused.
    if (path.isEmpty() || (!stored.exists() && !stored.isSymLink())) {
        return true;
    }
    // Both sides resolved, so neither a link nor ".." steps can lead out unseen.
    const QString root = QFileInfo(AppPaths::programDir()).canonicalFilePath();
    const QString real = stored.canonicalFilePath();
    // The slash after the root keeps neighbours out: with the root "/p/app", "/p/app2/x" does not
    // match, while "/p/app/receipts/a.png" gives "receipts/a.png". The root is empty when the
    // program folder does not exist, and then any path starting with a slash would match, hence
    // the second test.
    const QString relative = real.startsWith(root + QLatin1Char('/')) && !root.isEmpty()
                                 ? real.mid(root.size() + 1)
                                 : QString();
    // Folders are refused as well. The first segment alone decides about working files, so
    // whatever lies under the backups folder is kept along with it.
    if (relative.isEmpty() || !QFileInfo(real).isFile() ||
        StorageLayout::isWorkingFile(relative.section(QLatin1Char('/'), 0, 0))) {
        qWarning().noquote() << QStringLiteral(
                                    "Program klasörünün dışındaki ya da programa ait bir dosya "
                                    "silinmedi:")
                             << path;
        return false;
    }
    deleteFile(path);
    return true;
}

// Takes the extension with or without its dot and in any case: "PNG" and ".png" both give ".png",
// while "exe" or an empty string gives ".jpg".
QString StorageService::imageExtension(const QString& extension)
{
    QString bare = extension.toLower();
    if (bare.startsWith(QLatin1Char('.'))) {
        bare.remove(0, 1);
    }
    if (!kImageExtensions.contains(bare)) {
        return kDefaultImageExtension;
    }
    return QLatin1Char('.') + bare;
}

// A run of forbidden characters becomes a single underscore: "a/b:?c" gives "a_b_c", or
// "a_b_c.pdf" with forcePdf. A name that already ends in ".PDF" gets no second suffix.
QString StorageService::cleanName(const QString& name, bool forcePdf)
{
    // The characters that a Windows file name may not hold, and the folder separators.
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|]+"));
    QString cleaned = QString(name).replace(forbidden, QStringLiteral("_")).trimmed();
    if (forcePdf && !cleaned.endsWith(kPdfSuffix, Qt::CaseInsensitive)) {
        cleaned += kPdfSuffix;
    }
    return cleaned;
}

// mkpath() also succeeds when the folder is already there, so this can run before every save.
QString StorageService::subfolder(const QString& name)
{
    const QString path = QDir(AppPaths::programDir()).absoluteFilePath(name);
    if (!QDir().mkpath(path)) {
        throw AppError(QStringLiteral("Klasör oluşturulamadı: ") + path);
    }
    return path;
}

QString StorageService::saveWithoutOverwrite(const QString& folder, const QString& name,
                                             const QByteArray& bytes)
{
    // The extension starts at the last dot, unless that dot begins the name (".profile").
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // For "a.tar.gz" the extension is ".gz" and the stem "a.tar", so a second file of that name
    // becomes "a.tar (1).gz".
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    const QString stem = name.left(name.size() - extension.size());
    const QDir dir(folder);
    WrittenAside written(folder, bytes);
    QString path = dir.absoluteFilePath(name);
    // The plain name is tried first. When the loop ends, path holds the name that was accepted.
    for (int n = 1; !written.placeAt(path); ++n) {
        path = dir.absoluteFilePath(stem + QStringLiteral(" (") + QString::number(n) +
                                    QLatin1Char(')') + extension);
    }
    return path;
}
