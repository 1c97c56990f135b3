#pragma once

#include <QPointer>
#include <QWidget>

// Whether a screen that started a wait is still there to take its result: alive, and either
// visible or resting in a visible window (a list page under a pushed detail page still counts).
inline bool isStillShown(const QPointer<QWidget>& widget)
{
    if (!widget) {
        return false;
    }
    if (widget->isVisible()) {
        return true;
    }
    return widget->parentWidget() != nullptr && widget->window()->isVisible();
}
