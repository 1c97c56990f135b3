#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "services/picked_file.h"

class QWidget;

// Chooses a folder or one file of a given type through the system's dialogs.
class PathPicker {
public:
    // The chosen folder; nothing when the user cancels.
    static std::optional<QString> pickFolder(QWidget* parent, const QString& title);
    // One file with the extension (without its dot); nothing when the user cancels.
    static std::optional<PickedFile> pickFile(QWidget* parent, const QString& extension);
    // One file with any of the extensions (without dots), offered under `label`.
    static std::optional<PickedFile> pickFile(QWidget* parent, const QString& label,
                                              const QStringList& extensions);
};
