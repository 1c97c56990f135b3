#pragma once

#include <QObject>

#include "native_plugin.h"

class HostWindow;

// Control of the main window: show, hide, focus, prevent close, destroy. Reports "close"
// when the user asks to close while closing is prevented, "focus" and "blur", and
// "colorSchemeChanged" when the desktop switches between light and dark.
class WindowManagerPlugin : public NativePlugin {
public:
    explicit WindowManagerPlugin(HostWindow* window);

private:
    // Context of the window's connections: the window may outlive the plug-in, and they end
    // with it.
    QObject m_context;
};
