#pragma once

#include "native_plugin.h"

// The machine's local time zone by its IANA name.
class TimezonePlugin : public NativePlugin {
public:
    TimezonePlugin();
};
