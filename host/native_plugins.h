#pragma once

class ChannelRegistry;
class HostWindow;
class QString;

// Registers the host's fourteen plug-ins in their fixed order. `dataFolder` holds the parts
// that plug-ins load when first used.
void registerNativePlugins(ChannelRegistry& registry, HostWindow* window,
                           const QString& dataFolder);
