/*
 * Drives the host's window and tray over two named channels so that closing hides the window
 * instead of ending the program. Setup looks for the window control, then for a tray, and only
 * then turns on close prevention and registers the listeners that pass host events to the
 * handlers. From then on a close event hides the window and runs the relock hook, while a tray
 * click or menu choice brings the window back or destroys it.
 */
#include "services/tray_service.h"

#include <QCoreApplication>

#include "app_entry.h"
#include "services/native_channel.h"
#include "services/relock_hook.h"

namespace {

NativeChannel windowChannel()
{
    return NativeChannel(QString::fromLatin1(OrvantaChannels::kWindowManager));
}

NativeChannel trayChannel()
{
    return NativeChannel(QString::fromLatin1(OrvantaChannels::kTray));
}

QVariantMap menuItem(const QString& key, const QString& label)
{
    return {{QStringLiteral("type"), QStringLiteral("normal")},
            {QStringLiteral("key"), key},
            {QStringLiteral("label"), label}};
}

// The window may be hidden at this point, so it is shown before it is given the focus.
void showAndFocus()
{
    windowChannel().call(QStringLiteral("show"));
    windowChannel().call(QStringLiteral("focus"));
}

}  // namespace

TrayService& TrayService::instance()
{
    static TrayService service;
    return service;
}

QString TrayService::iconPath()
{
    return QCoreApplication::applicationDirPath() +
           QStringLiteral("/data/assets/branding/tray_icon.ico");
}

// The host sends an item's key back when it is clicked, and onTrayMenuItemClick compares it with
// the same constants; the separator carries no key.
QVariantList TrayService::menuItems()
{
    return {menuItem(kShowKey, kShowLabel),
            QVariantMap{{QStringLiteral("type"), QStringLiteral("separator")}},
            menuItem(kQuitKey, kQuitLabel)};
}

void TrayService::init()
{
    if (m_initialised) {
        return;
    }
    // Set before the checks, so a run that finds no window control or no tray is not set up by a
    // later call either.
    m_initialised = true;
    // A run without the host's window control (an embedded test) has nothing to set up.
    if (!windowChannel().exists()) {
        return;
    }
    windowChannel().call(QStringLiteral("ensureInitialized"));
    // A failed query arrives in the reply and counts the same as a missing tray. Returning here
    // leaves close prevention off, so closing still ends the window.
    const OrvantaChannelReply available = trayChannel().tryCall(QStringLiteral("isAvailable"));
    if (!available.ok || !available.value.toBool()) {
        return;
    }
    windowChannel().call(QStringLiteral("setPreventClose"),
                         {{QStringLiteral("isPreventClose"), true}});
    windowChannel().setListener([this](const QString& event, const QVariantMap&) {
        if (event == QLatin1String("close")) {
            onWindowClose();
        }
    });
    trayChannel().call(QStringLiteral("setIcon"), {{QStringLiteral("path"), iconPath()}});
    trayChannel().call(QStringLiteral("setToolTip"), {{QStringLiteral("text"), kToolTip}});
    trayChannel().call(QStringLiteral("setContextMenu"), {{QStringLiteral("items"), menuItems()}});
    trayChannel().setListener([this](const QString& event, const QVariantMap& arguments) {
        if (event == QLatin1String("leftMouseDown")) {
            onTrayLeftClick();
        } else if (event == QLatin1String("menuItemClick")) {
            onTrayMenuItemClick(arguments.value(QStringLiteral("key")).toString());
        }
    });
    // Set last, so hasTray turns true only after the icon, the menu and both listeners were handed
    // over.
    m_hasTray = true;
}

void TrayService::onWindowClose()
{
    // The host's flag decides here, not m_hasTray: quitting clears it before destroying the
    // window, so a close event arriving then neither hides the window nor runs the relock hook.
    if (!windowChannel().call(QStringLiteral("isPreventClose")).toBool()) {
        return;
    }
    windowChannel().call(QStringLiteral("hide"));
    RelockHook::run();
}

void TrayService::onTrayMenuItemClick(const QString& key)
{
    if (key == kShowKey) {
        showAndFocus();
    } else if (key == kQuitKey) {
        // Ending the window ends the host's loop, and with it the program in order.
        windowChannel().call(QStringLiteral("setPreventClose"),
                             {{QStringLiteral("isPreventClose"), false}});
        windowChannel().call(QStringLiteral("destroy"));
    }
}

void TrayService::onTrayLeftClick()
{
    showAndFocus();
}
