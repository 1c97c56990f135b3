#pragma once

#include <QColor>
#include <QList>

class QLabel;
class QString;
class QWidget;

// What a long form does when its save is refused: the field in error that stands highest on
// the page is scrolled into sight, with room for its label above and its message below, and
// takes the focus. Every scroll area around it moves, a chip row inside the page too.
namespace FormErrors {

// The fields whose input was refused, null entries (fields that passed) and hidden ones left
// out. Returns the field revealed; null when none is in error.
QWidget* revealFirst(const QList<QWidget*>& fieldsInError);

// A save refused for one reason: `message` in a snack over `page`, then the first of
// `fieldsInError` revealed. Always false, for an editor's check to return.
bool refuse(QWidget* page, const QString& message, const QList<QWidget*>& fieldsInError);

// A field's message, hidden until there is one: small, in `color` (the theme's error colour
// when none is given), wrapping when asked, named `name`. A `pixelSize` of 0 keeps the size
// the label inherits (a dialog's or a page's own error line).
QLabel* message(const char* name, QWidget* parent, bool wraps = false, const QColor& color = {},
                int pixelSize = 12);

}  // namespace FormErrors
