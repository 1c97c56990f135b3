#pragma once

class QWidget;

// Takes `widget` off its page at once (hidden, without a parent) and deletes it once control is
// back in the event loop: the button whose click rebuilds the page may be inside it.
void dropLater(QWidget* widget);
