/*
 * Forwards the window's drag signals as channel events and lets the application switch drops on
 * and off. While drops are off, Qt delivers no drags to the window, so no events follow.
 */
#include "file_drop_plugin.h"

#include "host_window.h"

FileDropPlugin::FileDropPlugin(HostWindow* window)
    : NativePlugin(QString::fromLatin1(OrvantaChannels::kFileDrop))
{
    QObject::connect(
        window, &HostWindow::dragEntered, &m_context, [this](const QStringList& paths) {
            emitEvent(QStringLiteral("dragEntered"), {{QStringLiteral("paths"), paths}});
        });
    QObject::connect(window, &HostWindow::dragExited, &m_context,
                     [this] { emitEvent(QStringLiteral("dragExited")); });
    QObject::connect(window, &HostWindow::dropped, &m_context, [this](const QStringList& paths) {
        emitEvent(QStringLiteral("dropped"), {{QStringLiteral("paths"), paths}});
    });
    // A call without "enabled" switches drops on. The handlers hold the bare window pointer, so
    // the window must exist whenever they are called.
    addMethod(QStringLiteral("setEnabled"), [window](const QVariantMap& arguments) {
        window->setAcceptDrops(arguments.value(QStringLiteral("enabled"), true).toBool());
        return OrvantaChannelReply::success(window->acceptDrops());
    });
    addMethod(QStringLiteral("isEnabled"), [window](const QVariantMap&) {
        return OrvantaChannelReply::success(window->acceptDrops());
    });
}
