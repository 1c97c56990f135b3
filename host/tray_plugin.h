#pragma once

#include <QPointer>

#include <memory>

#include "native_plugin.h"

class QMenu;
class QSystemTrayIcon;

// The icon in the desktop's notification area with its tooltip and menu. Reports
// "leftMouseDown", "rightMouseDown" and "menuItemClick" with the item's key.
class TrayPlugin : public NativePlugin {
public:
    TrayPlugin();
    ~TrayPlugin() override;

    // None until a method has needed the icon.
    QSystemTrayIcon* trayIcon() const { return m_icon.get(); }
    QMenu* menu() const { return m_menu.get(); }

private:
    OrvantaChannelReply setContextMenu(const QVariantMap& arguments);
    QSystemTrayIcon& icon();

    std::unique_ptr<QSystemTrayIcon> m_icon;
    std::unique_ptr<QMenu> m_menu;
};
