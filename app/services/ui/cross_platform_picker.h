#pragma once

#include <QList>

#include <optional>

#include "services/picked_file.h"

class QWidget;

// Chooses image files through the system's open-file dialog.
class CrossPlatformPicker {
public:
    // One image; nothing when the user cancels.
    static std::optional<PickedFile> pickImage(QWidget* parent = nullptr);
    // Several images in the dialog's order; an empty list when the user cancels.
    static QList<PickedFile> pickMultiImage(QWidget* parent = nullptr);

    // The dialog's filter: the image types this program can read.
    static QString imageFilter();
};
