#pragma once

#include <QColor>

#include "theme/material_shades.h"

// The colours of the crisis curve; money coming in and going out is the cash screens' own
// (CashColors).
namespace NakitColors {

// The curve: red (shade 400) with a crisis ahead, green (shade 600) without.
inline const QColor kCrisisCurve = Shade::red400;
inline const QColor kCalmCurve = Shade::green600;

}  // namespace NakitColors
