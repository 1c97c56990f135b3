#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

// The one program-wide slot for the lock gate's "lock again" operation, which the tray calls
// after hiding the window. The live gate fills it; clearing empties it only while it still
// holds that owner's operation, and a slot whose owner is gone counts as empty.
class RelockHook {
public:
    using Operation = std::function<void()>;

    static void set(QObject* owner, Operation operation);
    static void clear(QObject* owner);
    static QObject* owner();
    // Runs the operation; nothing when the slot is empty.
    static void run();
};
