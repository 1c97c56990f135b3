#pragma once

#include <QColor>

#include "screens/cash/cash_colors.h"
#include "theme/material_shades.h"

// The colours of the cash views: money coming in and going out (the cash screens' own), the
// crisis curve.
namespace NakitColors {

inline QColor incoming()
{
    return CashColors::income();
}
inline QColor outgoing()
{
    return CashColors::expense();
}
// The curve: red (shade 400) with a crisis ahead, green (shade 600) without.
inline const QColor kCrisisCurve = Shade::red400;
inline const QColor kCalmCurve = Shade::green600;

}  // namespace NakitColors
