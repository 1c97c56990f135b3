#pragma once

#include <QString>

class QLabel;

// What a label shows, as a screen reader reads it out: its text with the markup applied when
// the label takes it for rich text, as it is otherwise.
QString shownText(QLabel* label);
