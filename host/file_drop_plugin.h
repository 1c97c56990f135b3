#pragma once

#include <QPointer>

#include "native_plugin.h"

class HostWindow;

// Files dragged onto the window: "dragEntered" and "dropped" with the local paths in their
// order, "dragExited" when the drag leaves.
class FileDropPlugin : public NativePlugin {
public:
    explicit FileDropPlugin(HostWindow* window);
    ~FileDropPlugin() override;

private:
    QPointer<HostWindow> m_window;
};
