#pragma once

#include <QString>

class QLabel;
class QWidget;

// The small grey wrapped text under a field or above a section.
QLabel* hintLabel(const QString& text, QWidget* parent);
