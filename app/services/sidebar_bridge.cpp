/*
 * Keeps one handler and its owner in a static slot, where a later registration replaces the
 * earlier one.
 */
#include "services/sidebar_bridge.h"

SidebarBridge::Slot& SidebarBridge::slot()
{
    static Slot s;
    return s;
}

void SidebarBridge::registerHandler(QObject* owner, Handler handler)
{
    slot() = Slot{owner, std::move(handler)};
}

void SidebarBridge::unregisterHandler(QObject* owner)
{
    if (slot().owner == owner) {
        slot() = Slot{};
    }
}

QObject* SidebarBridge::owner()
{
    return slot().owner;
}

bool SidebarBridge::tryNavigate(const QString& id)
{
    // Copied, so a handler that registers anew while it runs is not destroyed mid-call.
    const Slot current = slot();
    if (!current.owner || !current.handler) {
        return false;
    }
    return current.handler(id);
}
