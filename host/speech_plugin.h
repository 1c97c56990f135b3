#pragma once

#include "native_plugin.h"

// Speech recognition. This desktop has no recogniser: initialising answers false, so the
// screens offer typing instead, and listening is refused.
class SpeechPlugin : public NativePlugin {
public:
    SpeechPlugin();
};
