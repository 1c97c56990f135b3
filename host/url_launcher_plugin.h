#pragma once

#include "native_plugin.h"

// Opens a web or mail address with the program the desktop chooses for it.
class UrlLauncherPlugin : public NativePlugin {
public:
    UrlLauncherPlugin();
};
