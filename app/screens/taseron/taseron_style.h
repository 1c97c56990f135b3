#pragma once

#include <QColor>

// How a crew member's papers look: green when complete, red when not.
namespace TaseronStyle {

QColor papersColor(bool complete);

}  // namespace TaseronStyle
