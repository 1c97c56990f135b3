#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

// Lets any screen open a sidebar destination by its navigation id through the home shell,
// which fills the one slot while it lives. Unregistering empties the slot only while it still
// holds that owner's handler.
class SidebarBridge {
public:
    using Handler = std::function<bool(const QString& id)>;

    static void registerHandler(QObject* owner, Handler handler);
    static void unregisterHandler(QObject* owner);
    static QObject* owner();

    // False when no handler is registered, else the handler's answer.
    static bool tryNavigate(const QString& id);

private:
    struct Slot {
        QPointer<QObject> owner;
        Handler handler;
    };
    static Slot& slot();
};
