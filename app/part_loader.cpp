#include "part_loader.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <dlfcn.h>

#include "utils/app_error.h"

namespace {

bool g_loaded = false;

// The folder of this library, beside which the parts' folder lies.
QString libraryFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&PartLoader::loadAll), &info) == 0 ||
        !info.dli_fname) {
        return QString();
    }
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

// The parts' names, in loading order, as the build lists them.
QStringList partNames()
{
    return QString::fromLatin1(ORVANTA_PART_NAMES).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

}  // namespace

void PartLoader::loadAll()
{
    if (g_loaded) {
        return;
    }
    const QDir parts(QDir(libraryFolder()).filePath(QStringLiteral("parts")));
    for (const QString& name : partNames()) {
        const QString path = parts.filePath(name + QStringLiteral(".so"));
        // Global: the application library's calls into a part are bound by name when first
        // made, which finds only libraries loaded this way. A library that is already loaded
        // is only counted again.
        if (!dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_GLOBAL)) {
            const char* reason = dlerror();
            throw AppError(QStringLiteral("Program bileşeni yüklenemedi (%1): %2")
                               .arg(name, reason ? QString::fromLocal8Bit(reason) : path));
        }
    }
    g_loaded = true;
}
