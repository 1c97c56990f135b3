#pragma once

#include "native_plugin.h"

// The screens: size, usable area, scale factor, and where the cursor is.
class ScreenPlugin : public NativePlugin {
public:
    ScreenPlugin();
};
