#pragma once

class QColor;
class QWidget;

// Gives the text of `widget` `colour` through its style sheet, "color: #rrggbb;" (a label in a
// figure's colour, or a caption in the secondary ink); the sheet is replaced.
void setTextColour(QWidget* widget, const QColor& colour);
