/*
 * Turns key presses into actions through shortcut objects that share one check for the locked
 * state, made when the key fires. Escape works on the root stack here; the other keys are passed
 * to AppShortcutRegistry.
 */
#include "screens/shell/global_keys.h"

#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include "services/app_shortcut_registry.h"
#include "widgets/page_stack.h"
#include "widgets/unsaved_changes_guard.h"

GlobalKeys::GlobalKeys(QWidget* window, PageStack* root, std::function<bool()> blocked)
    : QObject(window), m_root(root), m_blocked(std::move(blocked))
{
    // Esc stays with the main window: a dialog above it answers Esc by closing itself.
    add(
        window, Qt::Key_Escape, [this] { closeTopPage(); }, false);
    add(
        window, Qt::CTRL | Qt::Key_F, [] { AppShortcutRegistry::focusSearch(); }, true);
    add(
        window, Qt::CTRL | Qt::Key_N, [] { AppShortcutRegistry::triggerAddNew(); }, true);
    add(
        window, Qt::CTRL | Qt::Key_K, [] { AppShortcutRegistry::openCommandPalette(); }, true);
    add(
        window, Qt::ALT | Qt::Key_Left, [] { AppShortcutRegistry::goBack(); }, true);
}

void GlobalKeys::add(QWidget* window, QKeyCombination key, std::function<void()> action,
                     bool wholeProgram)
{
    auto* shortcut = new QShortcut(QKeySequence(key), window);
    shortcut->setContext(wholeProgram ? Qt::ApplicationShortcut : Qt::WindowShortcut);
    shortcut->setAutoRepeat(true);
    connect(shortcut, &QShortcut::activated, this, [this, action = std::move(action)] {
        // An empty m_blocked means that keys are never held back; otherwise it is asked at each
        // press, so a change of lock state needs no new shortcuts.
        if (!m_blocked || !m_blocked()) {
            action();
        }
    });
}

void GlobalKeys::closeTopPage()
{
    if (!m_root || m_root->depth() <= 1) {
        return;
    }
    QWidget* top = m_root->top();
    // The guard may be the page itself or a widget somewhere inside it.
    auto* guard = qobject_cast<UnsavedChangesGuard*>(top);
    if (!guard && top) {
        guard = top->findChild<UnsavedChangesGuard*>();
    }
    if (guard) {
        // The guard takes over the closing, so the page must not be popped here as well.
        guard->requestBack();
        return;
    }
    m_root->pop();
}
