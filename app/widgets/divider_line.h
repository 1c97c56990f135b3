#pragma once

#include <QString>

class QBoxLayout;
class QFrame;
class QWidget;

// The light grey of the dividers between a page's parts.
inline const QString kDividerGrey = QStringLiteral("#E0E0E0");

// A horizontal line across `column`, in `color` (any style sheet colour) or, when none is
// given, in the style's own.
QFrame* addDivider(QBoxLayout* column, QWidget* parent, const QString& color = {});
