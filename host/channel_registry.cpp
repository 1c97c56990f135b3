/*
 * Keeps the plug-ins in a vector and finds them by comparing names one after another.
 */
#include "channel_registry.h"

#include "native_plugin.h"

ChannelRegistry::ChannelRegistry() = default;

ChannelRegistry::~ChannelRegistry()
{
    // Later plug-ins may hold on to earlier ones' window hooks: release in reverse order.
    while (!m_plugins.empty()) {
        m_plugins.pop_back();
    }
}

bool ChannelRegistry::registerPlugin(std::unique_ptr<NativePlugin> plugin)
{
    // The plug-in is taken by value, so a refused one is destroyed on return.
    if (!plugin || channel(plugin->name())) {
        return false;
    }
    m_plugins.push_back(std::move(plugin));
    return true;
}

// The caller gets a borrowed pointer, valid while the registry lives; an unknown name gives null.
OrvantaNativeChannel* ChannelRegistry::channel(const QString& name) const
{
    for (const auto& plugin : m_plugins) {
        if (plugin->name() == name) {
            return plugin.get();
        }
    }
    return nullptr;
}

QStringList ChannelRegistry::channelNames() const
{
    QStringList names;
    for (const auto& plugin : m_plugins) {
        names.append(plugin->name());
    }
    return names;
}
