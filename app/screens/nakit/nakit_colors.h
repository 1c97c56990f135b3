#pragma once

#include <QColor>

// The colours of the cash views: money coming in and going out, the crisis curve and the
// tiles of where the money is.
namespace NakitColors {

inline QColor incoming()
{
    return {0x2E, 0x7D, 0x32};
}
inline QColor outgoing()
{
    return {0xC6, 0x28, 0x28};
}
// The curve: red (shade 400) with a crisis ahead, green (shade 600) without.
inline QColor crisisCurve()
{
    return {0xEF, 0x53, 0x50};
}
inline QColor calmCurve()
{
    return {0x43, 0xA0, 0x47};
}
inline QColor darkBlue()
{
    return {0x15, 0x65, 0xC0};
}
inline QColor teal()
{
    return {0x00, 0x89, 0x7B};
}
inline QColor purple()
{
    return {0x6A, 0x1B, 0x9A};
}
// The estimate card's dark ground.
inline QColor estimateGround()
{
    return {0x26, 0x32, 0x38};
}

}  // namespace NakitColors
