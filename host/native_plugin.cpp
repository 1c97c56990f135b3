/*
 * Dispatches channel calls by name through a table that subclasses fill with addMethod, and turns
 * each lookup miss or std::exception into a failure reply. Events go the other way, from emitEvent
 * to the single listener. The static helpers at the end build the failure replies that the
 * handlers share.
 */
#include "native_plugin.h"

#include <exception>

NativePlugin::NativePlugin(QString name) : m_name(std::move(name)) {}

OrvantaChannelReply NativePlugin::invoke(const QString& method, const QVariantMap& arguments)
{
    const auto found = m_methods.constFind(method);
    if (found == m_methods.cend()) {
        return OrvantaChannelReply::failure(
            QString::fromLatin1(OrvantaChannels::kNotImplemented),
            QStringLiteral("%1 kanalında %2 işlemi yok.").arg(m_name, method));
    }
    // A failure must come back as an answer: nothing may unwind into the caller's library.
    try {
        // The handler runs synchronously inside the caller's call, so a handler that opens a
        // dialog holds invoke until the dialog ends.
        return (*found)(arguments);
    } catch (const std::exception& error) {
        return OrvantaChannelReply::failure(QStringLiteral("error"),
                                            QString::fromUtf8(error.what()));
    }
}

void NativePlugin::setListener(OrvantaChannelListener listener)
{
    m_listener = std::move(listener);
}

void NativePlugin::addMethod(const QString& method, Handler handler)
{
    // Adding a name again replaces its handler but keeps its first place, so the order list holds
    // each name once.
    if (!m_methods.contains(method)) {
        m_order.append(method);
    }
    m_methods.insert(method, std::move(handler));
}

void NativePlugin::emitEvent(const QString& event, const QVariantMap& arguments) const
{
    // Without a listener the event is dropped, not queued for a later one.
    if (m_listener) {
        m_listener(event, arguments);
    }
}

OrvantaChannelReply NativePlugin::notAvailable(const QString& message)
{
    return OrvantaChannelReply::failure(QString::fromLatin1(OrvantaChannels::kNotAvailable),
                                        message);
}

OrvantaChannelReply NativePlugin::badArgument(const QString& message)
{
    return OrvantaChannelReply::failure(QStringLiteral("bad_argument"), message);
}
