#pragma once

#include <QString>

class QColor;
class QLabel;
class QWidget;

// A label whose text wraps at the width it is given.
QLabel* wrappedLabel(const QString& text, QWidget* parent);
// The small grey wrapped text under a field or above a section.
QLabel* hintLabel(const QString& text, QWidget* parent);
// A message named `name` in the middle of a page, wrapping, 32 px in from either side.
QLabel* centredMessage(const QString& text, const QString& name, QWidget* parent);
// A label showing the symbol `icon` in `color`, `size` pixels square.
QLabel* symbolLabel(const QString& icon, const QColor& color, int size, QWidget* parent);
