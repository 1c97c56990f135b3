/*
 * Keeps one operation with its owner; the QPointer turns null when the owner is destroyed, and
 * run() then does nothing.
 */
#include "services/relock_hook.h"

namespace {

struct Slot {
    QPointer<QObject> owner;
    RelockHook::Operation operation;
};

Slot& slot()
{
    static Slot instance;
    return instance;
}

}  // namespace

void RelockHook::set(QObject* owner, Operation operation)
{
    slot().owner = owner;
    slot().operation = std::move(operation);
}

void RelockHook::clear(QObject* owner)
{
    if (slot().owner == owner) {
        slot() = Slot{};
    }
}

QObject* RelockHook::owner()
{
    return slot().owner;
}

void RelockHook::run()
{
    if (slot().owner && slot().operation) {
        // A copy is called, so the operation may refill or clear the slot while it runs.
        const RelockHook::Operation operation = slot().operation;
        operation();
    }
}
