/*
 * Derives paths from where the running executable lies, so the working directory plays no part.
 * binaryDir() is the root the other functions build on: most append a fixed relative path, while
 * sourceDir() looks the checkout up in the CMake cache found there.
 */
#include "support/build_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace BuildPaths {

QString binaryDir()
{
    // For <build>/tests/x this gives "<build>/tests/..", which cleanPath() folds to <build>.
    static const QString dir =
        QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath())
            .dir()
            .absoluteFilePath(QStringLiteral(".."));
    return QDir::cleanPath(dir);
}

QString sourceDir()
{
    // Read once per process; an empty string means no cache or no such entry.
    static const QString dir = [] {
        QFile cache(binaryDir() + QStringLiteral("/CMakeCache.txt"));
        if (!cache.open(QIODevice::ReadOnly | QIODevice::Text)) {
            return QString();
        }
        const QByteArray key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
        while (!cache.atEnd()) {
            const QByteArray line = cache.readLine().trimmed();
            if (line.startsWith(key)) {
                return QString::fromUtf8(line.mid(key.size()));
            }
        }
        return QString();
    }();
    return dir;
}

QString dataDir()
{
    return binaryDir() + QStringLiteral("/data");
}

QString hostProgram()
{
    return binaryDir() + QStringLiteral("/Orvanta");
}

QString appLibrary()
{
    return dataDir() + QStringLiteral("/app.so");
}

QString hostTestApp()
{
    return binaryDir() + QStringLiteral("/host_test_app/app.so");
}

}  // namespace BuildPaths
