#pragma once

#include "native_plugin.h"

// Permission states. A desktop program is not asked for per-program permissions: every
// known permission is granted; the facility behind it may still be missing.
class PermissionsPlugin : public NativePlugin {
public:
    PermissionsPlugin();

    static QStringList knownPermissions();
};
