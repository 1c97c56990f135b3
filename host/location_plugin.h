#pragma once

#include "native_plugin.h"

// Position of the machine. A desktop without a location provider keeps the service
// switched off: the screens then say that the location service is off.
class LocationPlugin : public NativePlugin {
public:
    LocationPlugin();
};
