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
