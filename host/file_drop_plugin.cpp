#include "file_drop_plugin.h"

#include "host_window.h"

FileDropPlugin::FileDropPlugin(HostWindow* window)
    : NativePlugin(QString::fromLatin1(OrvantaChannels::kFileDrop)), m_window(window)
{
    window->hooks().dragEntered = [this](const QStringList& paths) {
        emitEvent(QStringLiteral("dragEntered"), {{QStringLiteral("paths"), paths}});
    };
    window->hooks().dragExited = [this] { emitEvent(QStringLiteral("dragExited")); };
    window->hooks().dropped = [this](const QStringList& paths) {
        emitEvent(QStringLiteral("dropped"), {{QStringLiteral("paths"), paths}});
    };
    addMethod(QStringLiteral("setEnabled"), [window](const QVariantMap& arguments) {
        window->setAcceptDrops(arguments.value(QStringLiteral("enabled"), true).toBool());
        return OrvantaChannelReply::success(window->acceptDrops());
    });
    addMethod(QStringLiteral("isEnabled"), [window](const QVariantMap&) {
        return OrvantaChannelReply::success(window->acceptDrops());
    });
}

FileDropPlugin::~FileDropPlugin()
{
    // The window may outlive its channels: it must not call into a gone plug-in.
    if (m_window) {
        m_window->hooks().dragEntered = nullptr;
        m_window->hooks().dragExited = nullptr;
        m_window->hooks().dropped = nullptr;
    }
}
