#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

#include "screens/help/spotlight_overlay.h"

// The spotlights still shown over `window`, oldest first; a dismissed one may wait for its
// deletion.
inline QList<SpotlightOverlay*> shownSpotlights(const QWidget& window)
{
    QList<SpotlightOverlay*> overlays;
    for (auto* overlay : window.findChildren<SpotlightOverlay*>()) {
        if (overlay->isVisible()) {
            overlays.append(overlay);
        }
    }
    return overlays;
}

// Where `control` stands in its window.
inline QRect rectInWindow(QWidget* control)
{
    return {control->mapTo(control->window(), QPoint(0, 0)), control->size()};
}
