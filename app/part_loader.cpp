#include "part_loader.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <dlfcn.h>

#include "utils/app_error.h"

namespace {

bool g_loaded = false;
// The parts loaded so far, in the order of the list.
qsizetype g_next = 0;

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
    while (!loadNext()) {
    }
}

bool PartLoader::loadNext()
{
    if (g_loaded) {
        return true;
    }
    const QStringList names = partNames();
    if (g_next < names.size()) {
        const QString& name = names.at(g_next);
        const QString path = QDir(QDir(libraryFolder()).filePath(QStringLiteral("parts")))
                                 .filePath(name + QStringLiteral(".so"));
        // Global: the application library's calls into a part are bound by name when first
        // made, which finds only libraries loaded this way. A library that is already loaded
        // is only counted again.
        if (!dlopen(QFile::encodeName(path).constData(), RTLD_LAZY | RTLD_GLOBAL)) {
            const char* reason = dlerror();
            throw AppError(QStringLiteral("Program bileşeni yüklenemedi (%1): %2")
                               .arg(name, reason ? QString::fromLocal8Bit(reason) : path));
        }
        ++g_next;
    }
    g_loaded = g_next >= names.size();
    return g_loaded;
}
