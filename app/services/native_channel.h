#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include "app_entry.h"

// The application's side of a native channel of the host: call a method by name with a
// map of arguments, get the value back or a PlatformError.
class NativeChannel {
public:
    // The host's channels; set once by the entry, cleared when the host goes.
    static void setRegistry(OrvantaChannelRegistry* registry);
    static OrvantaChannelRegistry* registry();

    explicit NativeChannel(QString name);

    const QString& name() const { return m_name; }
    // Whether the host registered this channel.
    bool exists() const;

    // The method's value; throws PlatformError when the channel answers a failure and
    // StateError when there is no such channel.
    QVariant call(const QString& method, const QVariantMap& arguments = {}) const;

    // The answer as it came, a missing channel as a failure; never throws.
    OrvantaChannelReply tryCall(const QString& method, const QVariantMap& arguments = {}) const;

    // Receives the channel's own events; throws StateError when there is no such channel.
    void setListener(OrvantaChannelListener listener) const;

private:
    OrvantaNativeChannel* channel() const;

    QString m_name;
};
