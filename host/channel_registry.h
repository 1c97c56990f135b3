#pragma once

#include <memory>
#include <vector>

#include "app_entry.h"

class NativePlugin;

// The host's channels. Owns its plug-ins; answers names in registration order.
class ChannelRegistry : public OrvantaChannelRegistry {
public:
    ChannelRegistry();
    ~ChannelRegistry() override;

    // Adds a plug-in; a second plug-in under a taken name replaces nothing and is dropped.
    bool registerPlugin(std::unique_ptr<NativePlugin> plugin);

    OrvantaNativeChannel* channel(const QString& name) const override;
    QStringList channelNames() const override;

private:
    std::vector<std::unique_ptr<NativePlugin>> m_plugins;
};
