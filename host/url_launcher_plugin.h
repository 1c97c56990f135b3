#pragma once

#include "native_plugin.h"

// Opens an address (web page, mail, file) with the program the desktop chooses for it.
class UrlLauncherPlugin : public NativePlugin {
public:
    UrlLauncherPlugin();
};
