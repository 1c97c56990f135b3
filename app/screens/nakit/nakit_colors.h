#pragma once

#include <QColor>

#include "screens/cash/cash_colors.h"

// The colours of the cash views: money coming in and going out (the cash screens' own), the
// crisis curve and the tiles of where the money is.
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
inline const QColor kCrisisCurve{0xEF, 0x53, 0x50};
inline const QColor kCalmCurve{0x43, 0xA0, 0x47};
inline const QColor kDarkBlue{0x15, 0x65, 0xC0};
inline const QColor kTeal{0x00, 0x89, 0x7B};
inline const QColor kPurple{0x6A, 0x1B, 0x9A};
// The estimate card's dark ground.
inline const QColor kEstimateGround{0x26, 0x32, 0x38};

}  // namespace NakitColors
