/*
 * Opens Qt's file dialogs in the documents folder to pick one image or several and wraps the
 * chosen paths as PickedFile. A cancelled dialog gives nullopt for one and an empty list for
 * several.
 */
#include "services/ui/cross_platform_picker.h"

#include <QFileDialog>
#include <QImageReader>

#include "utils/app_paths.h"

// The patterns come from the formats Qt can read at run time, so installed image plugins widen the
// filter. With only png and jpg it is "Resimler (*.png *.jpg)".
QString CrossPlatformPicker::imageFilter()
{
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    }
    return QStringLiteral("Resimler (%1)").arg(patterns.join(QLatin1Char(' ')));
}

std::optional<PickedFile> CrossPlatformPicker::pickImage(QWidget* parent)
{
    const QString path = QFileDialog::getOpenFileName(parent, QStringLiteral("Resim seç"),
                                                      AppPaths::documentsDir(), imageFilter());
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return PickedFile(path);
}

QList<PickedFile> CrossPlatformPicker::pickMultiImage(QWidget* parent)
{
    QList<PickedFile> files;
    const QStringList paths = QFileDialog::getOpenFileNames(
        parent, QStringLiteral("Resimleri seç"), AppPaths::documentsDir(), imageFilter());
    for (const QString& path : paths) {
        if (!path.isEmpty()) {
            files.append(PickedFile(path));
        }
    }
    return files;
}
