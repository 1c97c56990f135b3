/*
 * Each call opens a system dialog at the Documents folder and turns the empty string Qt gives on a
 * cancel into nullopt, so callers test one optional and not the path's text.
 */
#include "services/ui/path_picker.h"

#include <QFileDialog>

#include "utils/app_paths.h"

std::optional<QString> PathPicker::pickFolder(QWidget* parent, const QString& title)
{
    const QString folder =
        QFileDialog::getExistingDirectory(parent, title, AppPaths::documentsDir());
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    return folder;
}

std::optional<PickedFile> PathPicker::pickFile(QWidget* parent, const QString& extension)
{
    // The part in brackets is the pattern Qt filters by, the part before it is what the user
    // reads: "pdf" gives "PDF (*.pdf)".
    const QString filter =
        QStringLiteral("%1 (*.%2)").arg(extension.toUpper(), extension.toLower());
    const QString path =
        QFileDialog::getOpenFileName(parent, QString(), AppPaths::documentsDir(), filter);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return PickedFile(path);
}

std::optional<PickedFile> PathPicker::pickFile(QWidget* parent, const QString& label,
                                               const QStringList& extensions)
{
    QStringList patterns;
    for (const QString& extension : extensions) {
        // The dialog compares as the file system does: both cases are offered.
        patterns.append(QStringLiteral("*.") + extension.toLower());
        patterns.append(QStringLiteral("*.") + extension.toUpper());
    }
    // Qt expects the patterns in one pair of brackets, parted by spaces: label "Resim" with png
    // and jpg gives "Resim (*.png *.PNG *.jpg *.JPG)".
    const QString filter = QStringLiteral("%1 (%2)").arg(label, patterns.join(QLatin1Char(' ')));
    const QString path =
        QFileDialog::getOpenFileName(parent, QString(), AppPaths::documentsDir(), filter);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return PickedFile(path);
}
