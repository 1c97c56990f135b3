#pragma once

class QColor;
class QWidget;

// Gives the text of `widget` `colour` through its style sheet, "color: #rrggbb;", and with a
// `pixelSize` that size too, "font-size: 12px;" (a label in a figure's colour, or a small
// caption in the secondary ink); the sheet is replaced.
void setTextColour(QWidget* widget, const QColor& colour, int pixelSize = 0);
