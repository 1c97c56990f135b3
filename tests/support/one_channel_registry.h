#pragma once

#include "app_entry.h"

// A registry of the host that holds one channel, for testing a facade over that channel.
class OneChannelRegistry : public OrvantaChannelRegistry {
public:
    explicit OneChannelRegistry(OrvantaNativeChannel* channel) : m_channel(channel) {}
    OrvantaNativeChannel* channel(const QString& name) const override
    {
        return name == m_channel->name() ? m_channel : nullptr;
    }
    QStringList channelNames() const override { return {m_channel->name()}; }

private:
    OrvantaNativeChannel* m_channel;
};
