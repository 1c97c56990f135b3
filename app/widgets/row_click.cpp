/*
 * Checks the event's type before casting it, then the button and the position rounded to whole
 * pixels; the result is the same event, not a copy.
 */
#include "widgets/row_click.h"

#include <QMouseEvent>
#include <QRect>

const QMouseEvent* leftReleaseIn(const QEvent* event, const QRect& area)
{
    if (event->type() != QEvent::MouseButtonRelease) {
        return nullptr;
    }
    const auto* mouse = static_cast<const QMouseEvent*>(event);
    return mouse->button() == Qt::LeftButton && area.contains(mouse->position().toPoint())
               ? mouse
               : nullptr;
}
