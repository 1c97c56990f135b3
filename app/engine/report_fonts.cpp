/*
 * Finds the font files for one PDF build, registers them with Qt and unregisters them when the
 * object is destroyed. For each face, candidates lists paths in order of preference and
 * registerFirst takes the first one Qt accepts, noting its id for the destructor. The search
 * override is shared by the whole process and is read during construction, so it must be set
 * before an object is created.
 */
#include "engine/report_fonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QStandardPaths>

#include "utils/app_error.h"

namespace {

// Returned by reference so that the setter and candidates work on the same value, which is created
// on first use.
std::optional<QStringList>& searchDirsOverride()
{
    static std::optional<QStringList> dirs;
    return dirs;
}

// Where a file named `asset` is looked for in the program's assets, then `systemFiles` in the
// system's shared data folders ("fonts/truetype/..." of the Debian font packages).
QStringList candidates(const QString& asset, const QStringList& systemFiles)
{
    QStringList files;
    QStringList names;
    if (!asset.isEmpty()) {
        names.append(asset);
    }
    // These bare names serve the override alone: "fonts/truetype/dejavu/DejaVuSans.ttf" is looked
    // for there as "DejaVuSans.ttf".
    for (const QString& systemFile : systemFiles) {
        names.append(QFileInfo(systemFile).fileName());
    }
    if (const std::optional<QStringList>& dirs = searchDirsOverride()) {
        // Names form the outer loop, so a preferred name in the last directory still beats a
        // lesser name in the first.
        for (const QString& name : names) {
            for (const QString& dir : *dirs) {
                files.append(QDir(dir).filePath(name));
            }
        }
        // The usual places are not added. An override with an empty list therefore yields no path
        // at all, and the constructor throws.
        return files;
    }
    if (!asset.isEmpty()) {
        files.append(QStringLiteral(":/fonts/") + asset);
        files.append(QDir(QCoreApplication::applicationDirPath())
                         .filePath(QStringLiteral("assets/fonts/") + asset));
    }
    for (const QString& systemFile : systemFiles) {
        for (const QString& dir :
             QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
            files.append(QDir(dir).filePath(systemFile));
        }
    }
    return files;
}

}  // namespace

ReportFonts::ReportFonts()
{
    m_faces.regular = registerFirst(
        candidates(QStringLiteral("arial.ttf"),
                   {QStringLiteral("fonts/truetype/liberation2/LiberationSans-Regular.ttf"),
                    QStringLiteral("fonts/truetype/liberation/LiberationSans-Regular.ttf")}));
    m_faces.bold = registerFirst(
        candidates(QStringLiteral("arialbd.ttf"),
                   {QStringLiteral("fonts/truetype/liberation2/LiberationSans-Bold.ttf"),
                    QStringLiteral("fonts/truetype/liberation/LiberationSans-Bold.ttf")}));
    // Both faces are required, but each is searched for separately, so one may come from the
    // assets and the other from the system.
    if (m_faces.regular.isEmpty() || m_faces.bold.isEmpty()) {
        throw AppError(QStringLiteral("Rapor yazı tipi bulunamadı (arial.ttf, arialbd.ttf)."));
    }
    // Without the fallback faces the system's own font fallback still finds a sign.
    m_faces.fallback = registerFirst(
        candidates(QString(), {QStringLiteral("fonts/truetype/dejavu/DejaVuSans.ttf")}));
    // The family name is not kept; registering the bold face is enough for Qt to find it.
    registerFirst(
        candidates(QString(), {QStringLiteral("fonts/truetype/dejavu/DejaVuSans-Bold.ttf")}));
}

ReportFonts::~ReportFonts()
{
    for (int id : m_fontIds) {
        QFontDatabase::removeApplicationFont(id);
    }
}

void ReportFonts::setSearchDirsForTesting(std::optional<QStringList> dirs)
{
    searchDirsOverride() = std::move(dirs);
}

QString ReportFonts::registerFirst(const QStringList& files)
{
    for (const QString& path : files) {
        QFile file(path);
        // A path that does not exist is an ordinary case here, as candidates does not check its
        // paths.
        if (!file.open(QIODevice::ReadOnly)) {
            continue;
        }
        const int id = QFontDatabase::addApplicationFontFromData(file.readAll());
        if (id < 0) {
            continue;
        }
        // Noted before the families are looked at, so that a font without a family name is also
        // unregistered later.
        m_fontIds.append(id);
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty()) {
            return families.constFirst();
        }
    }
    return QString();
}
