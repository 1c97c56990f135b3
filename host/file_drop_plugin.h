#pragma once

#include <QObject>

#include "native_plugin.h"

class HostWindow;

// Files dragged onto the window: "dragEntered" and "dropped" with the local paths in their
// order, "dragExited" when the drag leaves.
class FileDropPlugin : public NativePlugin {
public:
    explicit FileDropPlugin(HostWindow* window);

private:
    // Context of the window's connections: the window may outlive the plug-in, and they end
    // with it.
    QObject m_context;
};
