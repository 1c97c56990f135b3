/*
 * Keeps one callback per shortcut in four function-local static slots that last until the program
 * ends. Register calls overwrite a slot through Slot::fill, unregister calls go through
 * Slot::clearIfOwnedBy, and the trigger functions end in Slot::call. The slots' contents have no
 * lock, so registering and triggering belong on one thread.
 */
#include "services/app_shortcut_registry.h"

void AppShortcutRegistry::Slot::fill(QObject* newOwner, Handler newHandler)
{
    owner = newOwner;
    handler = std::move(newHandler);
}

void AppShortcutRegistry::Slot::clearIfOwnedBy(QObject* oldOwner)
{
    // If screen B registers before screen A unregisters, the owner is already B and A's late call
    // changes nothing.
    if (owner == oldOwner) {
        owner = nullptr;
        handler = nullptr;
    }
}

// Both tests are needed: the QPointer turns null when its owner is destroyed, but the handler
// stays behind with whatever it captured.
void AppShortcutRegistry::Slot::call() const
{
    // A copy, so a handler that replaces its own slot keeps running.
    if (owner && handler) {
        const Handler run = handler;
        run();
    }
}

AppShortcutRegistry::Slot& AppShortcutRegistry::search()
{
    // Built on first use, so registering works at any time, even during static initialisation.
    static Slot slot;
    return slot;
}

AppShortcutRegistry::Slot& AppShortcutRegistry::addNew()
{
    static Slot slot;
    return slot;
}

AppShortcutRegistry::Slot& AppShortcutRegistry::commandPalette()
{
    static Slot slot;
    return slot;
}

AppShortcutRegistry::Slot& AppShortcutRegistry::back()
{
    static Slot slot;
    return slot;
}

void AppShortcutRegistry::registerSearch(QObject* field, Handler focus)
{
    search().fill(field, std::move(focus));
}

void AppShortcutRegistry::unregisterSearch(QObject* field)
{
    search().clearIfOwnedBy(field);
}

void AppShortcutRegistry::registerAddNew(QObject* owner, Handler handler)
{
    addNew().fill(owner, std::move(handler));
}

void AppShortcutRegistry::unregisterAddNew(QObject* owner)
{
    addNew().clearIfOwnedBy(owner);
}

void AppShortcutRegistry::registerCommandPalette(QObject* owner, Handler handler)
{
    commandPalette().fill(owner, std::move(handler));
}

void AppShortcutRegistry::unregisterCommandPalette(QObject* owner)
{
    commandPalette().clearIfOwnedBy(owner);
}

void AppShortcutRegistry::registerGoBack(QObject* owner, Handler handler)
{
    back().fill(owner, std::move(handler));
}

void AppShortcutRegistry::unregisterGoBack(QObject* owner)
{
    back().clearIfOwnedBy(owner);
}

void AppShortcutRegistry::focusSearch()
{
    search().call();
}

void AppShortcutRegistry::triggerAddNew()
{
    addNew().call();
}

void AppShortcutRegistry::openCommandPalette()
{
    commandPalette().call();
}

void AppShortcutRegistry::goBack()
{
    back().call();
}

QObject* AppShortcutRegistry::searchOwner()
{
    return search().owner;
}

QObject* AppShortcutRegistry::addNewOwner()
{
    return addNew().owner;
}

QObject* AppShortcutRegistry::commandPaletteOwner()
{
    return commandPalette().owner;
}

QObject* AppShortcutRegistry::goBackOwner()
{
    return back().owner;
}
