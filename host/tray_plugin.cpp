/*
 * Runs the notification area icon and its menu. The icon is made by the first call that sets a
 * picture, a tooltip or a menu; popping up the menu and destroying only touch what already exists.
 * Clicks on the icon and on menu items travel back as events. The icon does not own the menu it
 * shows, so the plug-in holds both, and the icon must let go of a menu before that menu is
 * deleted.
 */
#include "tray_plugin.h"

#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

TrayPlugin::TrayPlugin() : NativePlugin(QString::fromLatin1(OrvantaChannels::kTray))
{
    addMethod(QStringLiteral("isAvailable"), [](const QVariantMap&) {
        return OrvantaChannelReply::success(QSystemTrayIcon::isSystemTrayAvailable());
    });
    addMethod(QStringLiteral("setIcon"), [this](const QVariantMap& arguments) {
        const QString path = arguments.value(QStringLiteral("path")).toString();
        const QIcon icon(path);
        // Qt loads an icon's file on demand, so a non-null icon does not prove that the file
        // exists; the path is checked separately.
        if (!QFileInfo(path).isFile() || icon.isNull()) {
            return OrvantaChannelReply::failure(QStringLiteral("icon_not_found"),
                                                QStringLiteral("Simge bulunamadı: %1").arg(path));
        }
        // The local QIcon hides the method of the same name, hence the explicit "this".
        this->icon().setIcon(icon);
        // Shown only once it has a picture. This also brings back an icon that "destroy" has
        // hidden.
        this->icon().show();
        return OrvantaChannelReply::success();
    });
    addMethod(QStringLiteral("setToolTip"), [this](const QVariantMap& arguments) {
        icon().setToolTip(arguments.value(QStringLiteral("text")).toString());
        return OrvantaChannelReply::success();
    });
    addMethod(QStringLiteral("setContextMenu"),
              [this](const QVariantMap& arguments) { return setContextMenu(arguments); });
    addMethod(QStringLiteral("popUpContextMenu"), [this](const QVariantMap&) {
        if (m_menu) {
            m_menu->popup(QCursor::pos());
        }
        return OrvantaChannelReply::success();
    });
    addMethod(QStringLiteral("destroy"), [this](const QVariantMap&) {
        // Only hides: the icon object, its tooltip and its menu stay, so a later "setIcon" can
        // show them again.
        if (m_icon) {
            m_icon->hide();
        }
        return OrvantaChannelReply::success();
    });
}

// Made on first use: making it asks the desktop for its notification area, which a program
// on a desktop without one never needs, and which would otherwise delay the start.
QSystemTrayIcon& TrayPlugin::icon()
{
    if (!m_icon) {
        m_icon = std::make_unique<QSystemTrayIcon>();
        QObject::connect(
            m_icon.get(), &QSystemTrayIcon::activated, m_icon.get(),
            [this](QSystemTrayIcon::ActivationReason reason) {
                // Single and double clicks are both reported as the left button; a middle click
                // matches neither branch and sends nothing.
                if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
                    emitEvent(QStringLiteral("leftMouseDown"));
                } else if (reason == QSystemTrayIcon::Context) {
                    emitEvent(QStringLiteral("rightMouseDown"));
                }
            });
    }
    return *m_icon;
}

// Members are destroyed in reverse order of declaration, so the menu goes before the icon.
// Detaching it first keeps the icon from holding a pointer to a deleted menu.
TrayPlugin::~TrayPlugin()
{
    if (m_icon) {
        m_icon->setContextMenu(nullptr);
    }
}

// Builds the whole menu before replacing the current one. With an item "open", a separator and
// then an item without a key, the third entry returns an error, the half-built menu is freed and
// the old one stays in use.
OrvantaChannelReply TrayPlugin::setContextMenu(const QVariantMap& arguments)
{
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName(QStringLiteral("trayMenu"));
    for (const QVariant& entry : arguments.value(QStringLiteral("items")).toList()) {
        const QVariantMap item = entry.toMap();
        if (item.value(QStringLiteral("type")).toString() == QStringLiteral("separator")) {
            menu->addSeparator();
            continue;
        }
        const QString key = item.value(QStringLiteral("key")).toString();
        if (key.isEmpty()) {
            return badArgument(QStringLiteral("Menü öğesinin anahtarı yok."));
        }
        QAction* action = menu->addAction(item.value(QStringLiteral("label")).toString());
        action->setObjectName(key);
        // The action is the connection's context, so the connection ends when its menu is deleted.
        QObject::connect(action, &QAction::triggered, action, [this, key] {
            emitEvent(QStringLiteral("menuItemClick"), {{QStringLiteral("key"), key}});
        });
    }
    // The icon is moved to the new menu first, because the assignment to m_menu deletes the old
    // one.
    icon().setContextMenu(menu.get());
    m_menu = std::move(menu);
    return OrvantaChannelReply::success();
}
