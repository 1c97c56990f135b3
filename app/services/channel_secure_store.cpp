/*
 * Passes reads, writes and removals on to the host's secure storage channel, opening a channel
 * object for each call and keeping nothing here.
 */
#include "services/channel_secure_store.h"

#include <QVariantMap>

#include "app_entry.h"
#include "services/native_channel.h"

namespace {

NativeChannel channel()
{
    return NativeChannel(QString::fromLatin1(OrvantaChannels::kSecureStorage));
}

}  // namespace

std::optional<QString> ChannelSecureStore::read(const QString& key)
{
    const QVariant value = channel().call(QStringLiteral("read"), {{QStringLiteral("key"), key}});
    // A reply without a value becomes nullopt rather than an empty text, so a caller can tell the
    // two apart.
    if (!value.isValid() || value.isNull()) {
        return std::nullopt;
    }
    return value.toString();
}

void ChannelSecureStore::write(const QString& key, const QString& value)
{
    channel().call(QStringLiteral("write"),
                   {{QStringLiteral("key"), key}, {QStringLiteral("value"), value}});
}

void ChannelSecureStore::remove(const QString& key)
{
    channel().call(QStringLiteral("delete"), {{QStringLiteral("key"), key}});
}
