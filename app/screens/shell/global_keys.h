#pragma once

#include <QKeyCombination>
#include <QObject>

#include <functional>

class PageStack;
class QWidget;

// The program-wide keys of a window: Esc closes the top page of the root stack (never its
// first page; a dialog closes itself on Esc), Ctrl+F, Ctrl+N, Ctrl+K and Alt+Left call what
// the current screen registered in AppShortcutRegistry. Only the exact modifiers match, and
// a held key repeats. While `blocked` answers true (the program is locked) no key acts.
class GlobalKeys : public QObject {
    Q_OBJECT
public:
    GlobalKeys(QWidget* window, PageStack* root, std::function<bool()> blocked = {});

    // What Esc does: asks the root stack's top page to close; a page with unsaved changes
    // asks first.
    void closeTopPage();

private:
    void add(QWidget* window, QKeyCombination key, std::function<void()> action, bool wholeProgram);

    PageStack* m_root;
    std::function<bool()> m_blocked;
};
