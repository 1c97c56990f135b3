#pragma once

#include "native_plugin.h"

class QWidget;

// Printing PDF bytes: the list of the machine's printers, the platform's printer picker,
// printing directly on a named printer (or into a file), the print dialog, and sharing a
// PDF (saved privately, then shown in its folder and copied).
class PrintingPlugin : public NativePlugin {
public:
    explicit PrintingPlugin(QWidget* parent);
};
