#pragma once

#include "native_plugin.h"

// The biometric check. This desktop has no biometric reader the program can use, so the
// device is reported as unsupported and a check is refused.
class LocalAuthPlugin : public NativePlugin {
public:
    LocalAuthPlugin();
};
