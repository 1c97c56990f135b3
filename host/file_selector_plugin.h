#pragma once

#include "native_plugin.h"

class QWidget;

// The system's open, save and folder dialogs. A cancelled dialog answers an empty list
// (open) or nothing (save, folder).
class FileSelectorPlugin : public NativePlugin {
public:
    explicit FileSelectorPlugin(QWidget* parent);
};
