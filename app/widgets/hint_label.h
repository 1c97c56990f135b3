#pragma once

#include <QColor>
#include <QString>

class QFont;
class QLabel;
class QWidget;

// A label whose text wraps at the width it is given, named `name` where one is given.
QLabel* wrappedLabel(const QString& text, QWidget* parent, const QString& name = {});
// A label in `font` (a section's title, a figure).
QLabel* fontLabel(const QString& text, const QFont& font, QWidget* parent);
// The small grey wrapped text under a field or above a section, named `name` where one is given.
QLabel* hintLabel(const QString& text, QWidget* parent, const QString& name = {});
// A Material icon of `size` in `color`, alone on a label.
QLabel* iconOnlyLabel(const QString& icon, const QColor& color, int size, QWidget* parent);
// The same, the label held at the icon's size.
QLabel* fixedIconLabel(const QString& icon, const QColor& color, int size, QWidget* parent);
// A label named `name` in `font`, showing `text` (none: the page fills it in later).
QLabel* namedLabel(const QString& name, const QFont& font, QWidget* parent,
                   const QString& text = {});
// The same in the font it inherits.
QLabel* namedLabel(const QString& name, QWidget* parent, const QString& text = {});
// A message named `name` in the middle of a page, wrapping, 32 px in from either side.
QLabel* centredMessage(const QString& text, const QString& name, QWidget* parent);
// A label named `name` with its text in its middle, on one line (a list's empty line).
QLabel* centredLabel(const QString& text, const QString& name, QWidget* parent);
