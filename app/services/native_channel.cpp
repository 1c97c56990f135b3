/*
 * Gives callers access to a host channel by name and turns its reply into a value or an exception.
 * The registry pointer is shared by all instances and not owned here. An instance keeps only its
 * name and looks the channel up on each use, so it may be created before the registry is set.
 */
#include "services/native_channel.h"

#include "services/platform_error.h"

namespace {

OrvantaChannelRegistry* g_registry = nullptr;

}  // namespace

void NativeChannel::setRegistry(OrvantaChannelRegistry* registry)
{
    g_registry = registry;
}

OrvantaChannelRegistry* NativeChannel::registry()
{
    return g_registry;
}

NativeChannel::NativeChannel(QString name) : m_name(std::move(name)) {}

OrvantaNativeChannel* NativeChannel::channel() const
{
    // Without a registry the result is null, which the callers treat like a channel that does not
    // exist.
    return g_registry ? g_registry->channel(m_name) : nullptr;
}

bool NativeChannel::exists() const
{
    return channel() != nullptr;
}

OrvantaChannelReply NativeChannel::tryCall(const QString& method,
                                           const QVariantMap& arguments) const
{
    OrvantaNativeChannel* target = channel();
    if (!target) {
        return OrvantaChannelReply::failure(QString::fromLatin1(OrvantaChannels::kNotImplemented),
                                            QStringLiteral("%1 kanalı yok.").arg(m_name));
    }
    return target->invoke(method, arguments);
}

QVariant NativeChannel::call(const QString& method, const QVariantMap& arguments) const
{
    // Tested before tryCall, which would report a missing channel as a failure reply, and that
    // would surface below as PlatformError instead of StateError.
    if (!channel()) {
        throw StateError(QStringLiteral("%1 kanalı yok.").arg(m_name));
    }
    OrvantaChannelReply reply = tryCall(method, arguments);
    if (!reply.ok) {
        throw PlatformError(reply.errorMessage, reply.errorCode);
    }
    return reply.value;
}

void NativeChannel::setListener(OrvantaChannelListener listener) const
{
    OrvantaNativeChannel* target = channel();
    if (!target) {
        throw StateError(QStringLiteral("%1 kanalı yok.").arg(m_name));
    }
    target->setListener(std::move(listener));
}
