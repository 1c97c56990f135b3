/*
 * Moves colours between gamma-encoded sRGB, linear light, XYZ and L*. Channels are linearized
 * before the matrix and encoded after its inverse, because the matrices hold only for linear
 * light. Linear and XYZ values share a scale where white has Y = 100, and the L* helpers divide by
 * 100 before applying the Lab curve. Alpha is ignored on the way in and opaque on the way out.
 */
#include "theme/color_math.h"

#include <algorithm>
#include <cmath>

namespace ColorMath {

namespace {

// Rows give X, Y and Z. The Y row sums to 1, so white gets Y = 100.
constexpr double kSrgbToXyz[3][3] = {
    {0.41233895, 0.35762064, 0.18051042},
    {0.2126, 0.7152, 0.0722},
    {0.01932141, 0.11916382, 0.95034478},
};

constexpr double kXyzToSrgb[3][3] = {
    {3.2413774792388685, -1.5376652402851851, -0.49885366846268053},
    {-0.9691452513005321, 1.8758853451067872, 0.04156585616912061},
    {0.05562093689691305, -0.20395524564742123, 1.0571799111220335},
};

// The two branches of the Lab curve meet here: the cube root of 216/24389 is 6/29, and (8 + 16) /
// 116 is 6/29 too. labInvf can therefore pick its branch by the same limit.
constexpr double kEpsilon = 216.0 / 24389.0;
constexpr double kKappa = 24389.0 / 27.0;

double labF(double t)
{
    return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0;
}

double labInvf(double ft)
{
    const double ft3 = ft * ft * ft;
    return ft3 > kEpsilon ? ft3 : (116.0 * ft - 16.0) / kKappa;
}

}  // namespace

Vec3 whitePointD65()
{
    return {95.047, 100.0, 108.883};
}

double linearized(int channel)
{
    const double normalized = channel / 255.0;
    // Channels 0 to 10 take the straight segment; 128 takes the power curve and gives about 21.6.
    if (normalized <= 0.040449936) {
        return normalized / 12.92 * 100.0;
    }
    return std::pow((normalized + 0.055) / 1.055, 2.4) * 100.0;
}

int delinearized(double channel)
{
    const double normalized = channel / 100.0;
    double encoded = 0;
    if (normalized <= 0.0031308) {
        encoded = normalized * 12.92;
    } else {
        encoded = 1.055 * std::pow(normalized, 1.0 / 2.4) - 0.055;
    }
    // Out-of-gamut light ends at 0 or 255. Negative light has taken the straight segment above, so
    // the power never sees a negative base.
    return std::clamp(static_cast<int>(std::lround(encoded * 255.0)), 0, 255);
}

Vec3 xyzFromArgb(QRgb argb)
{
    const double r = linearized(qRed(argb));
    const double g = linearized(qGreen(argb));
    const double b = linearized(qBlue(argb));
    Vec3 out{};
    for (int i = 0; i < 3; ++i) {
        out[i] = kSrgbToXyz[i][0] * r + kSrgbToXyz[i][1] * g + kSrgbToXyz[i][2] * b;
    }
    return out;
}

QRgb argbFromXyz(double x, double y, double z)
{
    int channels[3];
    for (int i = 0; i < 3; ++i) {
        channels[i] =
            delinearized(kXyzToSrgb[i][0] * x + kXyzToSrgb[i][1] * y + kXyzToSrgb[i][2] * z);
    }
    return qRgb(channels[0], channels[1], channels[2]);
}

double lstarFromArgb(QRgb argb)
{
    return lstarFromY(xyzFromArgb(argb)[1]);
}

double yFromLstar(double lstar)
{
    return 100.0 * labInvf((lstar + 16.0) / 116.0);
}

double lstarFromY(double y)
{
    return 116.0 * labF(y / 100.0) - 16.0;
}

QRgb argbFromLstar(double lstar)
{
    // L* 50 gives Y of about 18.4 and the grey level 119.
    const int component = delinearized(yFromLstar(lstar));
    return qRgb(component, component, component);
}

double sanitizeDegrees(double degrees)
{
    // fmod keeps the sign, so -30 needs the added turn to become 330, while 400 is already 40.
    degrees = std::fmod(degrees, 360.0);
    if (degrees < 0) {
        degrees += 360.0;
    }
    return degrees;
}

}  // namespace ColorMath
