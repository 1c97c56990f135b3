#pragma once

#include <QPointer>
#include <QWidget>

// Whether a screen that started a wait is still there to take its result: alive, and either
// visible or resting in a visible window (a list page under a pushed detail page still counts).
// A page still being built, in no window ever shown or closed, counts too: work it started
// that ended at once (a read already done) still reaches it. A page closed (hidden) does not.
inline bool isStillShown(const QPointer<QWidget>& widget)
{
    if (!widget) {
        return false;
    }
    if (widget->isVisible()) {
        return true;
    }
    const QWidget* window = widget->window();
    if (widget->parentWidget() != nullptr && window->isVisible()) {
        return true;
    }
    return !window->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
           !widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

// Whether a page that started a read is still in its place to take what was read: shown as
// isStillShown says, or resting in a window that is only hidden (the program kept in the tray),
// so that its rows are right when the window comes back. A page taken off its stack or deleted
// is not. For what only refreshes the page; what opens anything over it asks isStillShown.
inline bool isStillPlaced(const QPointer<QWidget>& widget)
{
    return isStillShown(widget) || (widget && widget->parentWidget() != nullptr);
}
