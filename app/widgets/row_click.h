#pragma once

class QEvent;
class QMouseEvent;
class QRect;

// The release of the left button inside `area` of a drawn row (a card's delete or menu mark),
// for a delegate's editorEvent; null for any other event.
const QMouseEvent* leftReleaseIn(const QEvent* event, const QRect& area);
