#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

// The handlers behind the four global keys (Ctrl+F, Ctrl+N, Ctrl+K, Alt+Left), filled by
// whichever screen is in charge. Each slot holds one handler with the object that owns it:
// registering replaces the slot, and unregistering empties it only while it still holds that
// owner's handler, so a newer screen that registered first keeps its slot. A slot whose owner
// was destroyed counts as empty.
class AppShortcutRegistry {
public:
    using Handler = std::function<void()>;

    // The search slot's owner is the text field itself; `focus` gives it the keyboard focus.
    static void registerSearch(QObject* field, Handler focus);
    static void unregisterSearch(QObject* field);
    static void registerAddNew(QObject* owner, Handler handler);
    static void unregisterAddNew(QObject* owner);
    static void registerCommandPalette(QObject* owner, Handler handler);
    static void unregisterCommandPalette(QObject* owner);
    static void registerGoBack(QObject* owner, Handler handler);
    static void unregisterGoBack(QObject* owner);

    // Each calls its slot's handler; nothing when the slot is empty.
    static void focusSearch();
    static void triggerAddNew();
    static void openCommandPalette();
    static void goBack();

    // The owner in a slot, for checks; null when empty.
    static QObject* searchOwner();
    static QObject* addNewOwner();
    static QObject* commandPaletteOwner();
    static QObject* goBackOwner();

private:
    struct Slot {
        QPointer<QObject> owner;
        Handler handler;

        void fill(QObject* newOwner, Handler newHandler);
        void clearIfOwnedBy(QObject* oldOwner);
        void call() const;
    };
    static Slot& search();
    static Slot& addNew();
    static Slot& commandPalette();
    static Slot& back();
};
