#pragma once

#include <QString>

class QAbstractButton;
class QLabel;

// What a label shows, as a screen reader reads it out: its text with the markup applied when
// the label takes it for rich text, as it is otherwise.
QString shownText(QLabel* label);
// What a button shows, as a screen reader reads it out: its text without the mark of its Alt key.
QString shownText(QAbstractButton* button);
// The Alt key a button takes from its text, as a screen reader tells it; empty for none.
QString altKeyOf(QAbstractButton* button);
