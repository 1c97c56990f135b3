#pragma once

#include <QList>

class QWidget;

// What a long form does when its save is refused: the field in error that stands highest on
// the page is scrolled into sight, with room for its label above and its message below, and
// takes the focus. Every scroll area around it moves, a chip row inside the page too.
namespace FormErrors {

// The fields whose input was refused, null entries (fields that passed) and hidden ones left
// out. Returns the field revealed; null when none is in error.
QWidget* revealFirst(const QList<QWidget*>& fieldsInError);

}  // namespace FormErrors
