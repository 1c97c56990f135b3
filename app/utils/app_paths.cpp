/*
 * Finds the program's folders through QStandardPaths, with a fallback where the platform names
 * none, and creates the program and temporary folders on each request.
 */
#include "utils/app_paths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "utils/app_error.h"

namespace AppPaths {

QString documentsDir()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (dir.isEmpty()) {
        dir = QDir(QDir::homePath()).filePath(QStringLiteral("Documents"));
    }
    return dir;
}

static QString ensureDir(const QString& path)
{
    // mkpath also succeeds when the folder already exists, so repeated calls pass.
    if (!QDir().mkpath(path)) {
        throw AppError(QStringLiteral("Klasör oluşturulamadı: ") + path);
    }
    return path;
}

QString programDir()
{
    return ensureDir(QDir(documentsDir()).filePath(QStringLiteral("mirvel")));
}

QString privateTempDir()
{
    // The runtime folder comes first; the cache folder replaces it where the platform has none.
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty()) {
        base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    }
    const QString dir = ensureDir(QDir(base).filePath(QStringLiteral("orvanta-tmp")));
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir;
}

}  // namespace AppPaths
