#include "services/ui/path_picker.h"

#include <QFileDialog>

std::optional<QString> PathPicker::pickFolder(QWidget* parent, const QString& title)
{
    const QString folder = QFileDialog::getExistingDirectory(parent, title);
    if (folder.isEmpty()) {
        return std::nullopt;
    }
    return folder;
}

std::optional<PickedFile> PathPicker::pickFile(QWidget* parent, const QString& extension)
{
    const QString filter =
        QStringLiteral("%1 (*.%2)").arg(extension.toUpper(), extension.toLower());
    const QString path = QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return PickedFile(path);
}
