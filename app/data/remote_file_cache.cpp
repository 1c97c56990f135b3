/*
 * Keeps files fetched from the office server in one folder and finds them again by name. The name
 * functions build a file name from a record's id and stored path, and find() looks for exactly the
 * name that store() was given, so both must get it from the same function. Both also go through
 * folder(), which creates the folder first if need be.
 */
#include "data/remote_file_cache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSaveFile>

#include "utils/app_error.h"
#include "utils/app_paths.h"

QString RemoteFileCache::folder()
{
    const QString path =
        QDir(AppPaths::privateTempDir()).filePath(QStringLiteral("orvo_remote_cache"));
    if (!QDir().mkpath(path)) {
        throw AppError(QStringLiteral("Klasör oluşturulamadı: ") + path);
    }
    // Set on each call, so this also covers a folder that was already there.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

QString RemoteFileCache::safeName(const QString& storedPath)
{
    static const QRegularExpression separators(QStringLiteral("[\\\\/]"));
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|]+"));
    // Cut first, then replace: "arsiv/a:?b.pdf" becomes "a:?b.pdf" and then "a_b.pdf". Without a
    // separator the whole text is its own last part.
    QString name = storedPath.split(separators).constLast();
    return name.replace(unsafe, QStringLiteral("_"));
}

QString RemoteFileCache::documentName(const DocumentRecord& document)
{
    const QString id = idText(document.id);
    // Id 7 without a path gives "7_7.pdf"; the id in front keeps apart documents whose paths end
    // alike.
    const QString stored =
        document.filePath.isEmpty() ? id + QStringLiteral(".pdf") : document.filePath;
    return id + QLatin1Char('_') + safeName(stored);
}

QString RemoteFileCache::receiptName(const Receipt& receipt)
{
    return QStringLiteral("rc") + idText(receipt.id) + QLatin1Char('_') +
           safeName(receipt.photoPath);
}

QString RemoteFileCache::siteReportPhotoName(qint64 reportId, int index, const QString& storedPath)
{
    // The name is joined on after the arg() calls, so a "%1" inside it stays plain text.
    return QStringLiteral("sr%1_%2_").arg(reportId).arg(index) + safeName(storedPath);
}

std::optional<QString> RemoteFileCache::find(const QString& name)
{
    const QString path = QDir(folder()).filePath(name);
    if (!QFileInfo(path).isFile()) {
        return std::nullopt;
    }
    return path;
}

QString RemoteFileCache::store(const QString& name, const QByteArray& bytes)
{
    // Judged from the bytes alone; the extension in `name` plays no part.
    const QString type = QMimeDatabase().mimeTypeForData(bytes).name();
    // A picture that can carry script is not handed to the desktop.
    const bool openable =
        type == QLatin1String("application/pdf") ||
        (type.startsWith(QLatin1String("image/")) && type != QLatin1String("image/svg+xml"));
    if (!openable) {
        throw FormatError(QStringLiteral("Sunucudan gelen dosya PDF ya da resim değil"));
    }
    const QString path = QDir(folder()).filePath(name);
    QSaveFile file(path);
    // Bytes go to a temporary file that commit() moves to `path`, so a failure before that leaves
    // an earlier file of this name as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw AppError(QStringLiteral("Dosya kaydedilemedi: ") + path);
    }
    return path;
}

QString RemoteFileCache::idText(const std::optional<qint64>& id)
{
    return id ? QString::number(*id) : QStringLiteral("null");
}
