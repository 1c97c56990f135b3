#pragma once

#include "native_plugin.h"

// Sharing on a desktop without a share sheet: files are shown in their folder and put on
// the clipboard; a text goes on the clipboard.
class SharePlugin : public NativePlugin {
public:
    SharePlugin();
};
