#pragma once

#include <QRgb>

#include <array>

// sRGB, CIE XYZ and L* conversions that the colour-appearance model stands on.
namespace ColorMath {

using Vec3 = std::array<double, 3>;

// The D65 white point in XYZ, Y = 100.
Vec3 whitePointD65();

// A gamma-encoded 8-bit channel to linear light on a 0..100 scale.
double linearized(int channel);
// Linear light 0..100 to a gamma-encoded 8-bit channel, rounded and clamped.
int delinearized(double channel);

Vec3 xyzFromArgb(QRgb argb);
QRgb argbFromXyz(double x, double y, double z);

// L* of CIE L*a*b*: 0 (black) to 100 (white).
double lstarFromArgb(QRgb argb);
double yFromLstar(double lstar);
double lstarFromY(double y);
// The grey of the given L*.
QRgb argbFromLstar(double lstar);

double sanitizeDegrees(double degrees);

}  // namespace ColorMath
