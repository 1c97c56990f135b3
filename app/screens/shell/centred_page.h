#pragma once

class QLabel;
class QString;
class QVBoxLayout;
class QWidget;

// A page with `content` standing in its middle, at most `maxWidth` wide, empty room either side.
QWidget* centredPage(QWidget* content, int maxWidth);

// The column of such a content: `spacing` apart, with room above it unless `roomAbove` is false;
// the caller adds the room under it after its widgets.
QVBoxLayout* centredColumn(QWidget* content, int spacing, bool roomAbove = true);

// The first-start and lock pages' parts: a symbol in the primary colour, standing in the middle
// of its label, and a text wrapping in the middle of the width it is given.
QLabel* centredSymbol(const QString& name, int size, QWidget* parent);
QLabel* centredText(const QString& text, QWidget* parent);
