/*
 * Puts itself in place as the channel registry while it lives, so a lookup of the URL channel's
 * name finds this object and other names find none.
 */
#pragma once

#include <QStringList>
#include <QVariantMap>

#include "app_entry.h"
#include "services/native_channel.h"

// The host's URL channel as a test sees it: opens everything, keeps what it opened.
class RecordingUrlChannel : public OrvantaNativeChannel, public OrvantaChannelRegistry {
public:
    RecordingUrlChannel() { NativeChannel::setRegistry(this); }
    // The registry becomes null here, not the one set earlier, so the lives of two such channels
    // must not overlap.
    ~RecordingUrlChannel() override { NativeChannel::setRegistry(nullptr); }

    QStringList launched;

    QString name() const override { return QString::fromLatin1(OrvantaChannels::kUrlLauncher); }
    void setListener(OrvantaChannelListener) override {}
    OrvantaChannelReply invoke(const QString& method, const QVariantMap& arguments) override
    {
        if (method == QStringLiteral("launch")) {
            launched.append(arguments.value(QStringLiteral("url")).toString());
        }
        // Other methods succeed as well, but only "launch" leaves an entry in the list.
        return OrvantaChannelReply::success(true);
    }
    OrvantaNativeChannel* channel(const QString& channelName) const override
    {
        return channelName == name() ? const_cast<RecordingUrlChannel*>(this) : nullptr;
    }
    QStringList channelNames() const override { return {name()}; }
};
