#pragma once

class ChannelRegistry;
class HostWindow;

// Registers the host's fourteen plug-ins in their fixed order.
void registerNativePlugins(ChannelRegistry& registry, HostWindow* window);
