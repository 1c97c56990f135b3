/*
 * Converts between 8-bit sRGB and the hue, chroma and lightness of CAM16. fromArgb goes from XYZ
 * through cone responses and a compressing curve to opponent axes; toArgb runs those steps
 * backwards, so a constant changed in one must change in the other. Both factories end in setUcs,
 * which fills the coordinates that distance compares. The surroundings come from the shared
 * standard ViewingConditions.
 */
#include "theme/cam16.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "theme/color_math.h"
#include "theme/viewing_conditions.h"

namespace {

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

double signum(double value)
{
    return value < 0 ? -1.0 : (value > 0 ? 1.0 : 0.0);
}

}  // namespace

// Needs hue, chroma and lightness set first. The lightness curve keeps its ends and lifts the
// middle: J 0 stays 0, 100 gives 170 / 1.7 = 100, and 50 gives 85 / 1.35, about 63.
void Cam16::setUcs()
{
    const double m = m_chroma * ViewingConditions::standard().flRoot;
    m_jstar = (1.0 + 100.0 * 0.007) * m_j / (1.0 + 0.007 * m_j);
    const double mstar = 1.0 / 0.0228 * std::log1p(0.0228 * m);
    m_astar = mstar * std::cos(radians(m_hue));
    m_bstar = mstar * std::sin(radians(m_hue));
}

Cam16 Cam16::fromArgb(QRgb argb)
{
    const ViewingConditions& vc = ViewingConditions::standard();
    const auto xyz = ColorMath::xyzFromArgb(argb);
    const double x = xyz[0];
    const double y = xyz[1];
    const double z = xyz[2];

    const double rC = 0.401288 * x + 0.650173 * y - 0.051461 * z;
    const double gC = -0.250268 * x + 1.204414 * y + 0.045854 * z;
    const double bC = -0.002079 * x + 0.048952 * y + 0.953127 * z;
    const double discounted[3] = {vc.rgbD[0] * rC, vc.rgbD[1] * gC, vc.rgbD[2] * bC};
    double adapted[3];
    for (int i = 0; i < 3; ++i) {
        const double factor = std::pow(vc.fl * std::abs(discounted[i]) / 100.0, 0.42);
        // The curve runs on the magnitude, since a negative base with exponent 0.42 gives NaN; the
        // sign is put back here. The result stays within ±400.
        adapted[i] = signum(discounted[i]) * 400.0 * factor / (factor + 27.13);
    }
    const double rA = adapted[0];
    const double gA = adapted[1];
    const double bA = adapted[2];

    const double a = (11.0 * rA + -12.0 * gA + bA) / 11.0;
    const double b = (rA + gA - 2.0 * bA) / 9.0;
    const double u = (20.0 * rA + 20.0 * gA + 21.0 * bA) / 20.0;
    const double p2 = (40.0 * rA + 20.0 * gA + bA) / 20.0;

    double hue = std::atan2(b, a) * 180.0 / std::numbers::pi;
    // atan2 gives -180 to 180 degrees, so -30 becomes 330.
    hue = hue < 0 ? hue + 360.0 : (hue >= 360.0 ? hue - 360.0 : hue);

    const double ac = p2 * vc.nbb;
    const double j = 100.0 * std::pow(ac / vc.aw, vc.c * vc.z);
    // Shifts by a full turn, which the cosine ignores, so toArgb can use the hue as it is.
    const double huePrime = hue < 20.14 ? hue + 360.0 : hue;
    const double eHue = 0.25 * (std::cos(radians(huePrime) + 2.0) + 3.8);
    const double p1 = 50000.0 / 13.0 * eHue * vc.nc * vc.ncb;
    const double t = p1 * std::hypot(a, b) / (u + 0.305);
    const double alpha = std::pow(1.64 - std::pow(0.29, vc.n), 0.73) * std::pow(t, 0.9);

    Cam16 cam;
    cam.m_hue = hue;
    cam.m_j = j;
    cam.m_chroma = alpha * std::sqrt(j / 100.0);
    cam.setUcs();
    return cam;
}

// Takes its values without a range check, so the colour may lie outside sRGB until toArgb clips
// it.
Cam16 Cam16::fromJch(double j, double chroma, double hue)
{
    Cam16 cam;
    cam.m_j = j;
    cam.m_chroma = chroma;
    cam.m_hue = hue;
    cam.setUcs();
    return cam;
}

QRgb Cam16::toArgb() const
{
    const ViewingConditions& vc = ViewingConditions::standard();
    // Lightness 0 would divide by zero. With alpha 0, t and both opponent axes become 0 and the
    // result is a grey.
    const double alpha = (m_chroma == 0.0 || m_j == 0.0) ? 0.0 : m_chroma / std::sqrt(m_j / 100.0);
    const double t = std::pow(alpha / std::pow(1.64 - std::pow(0.29, vc.n), 0.73), 1.0 / 0.9);
    const double hRad = radians(m_hue);
    const double eHue = 0.25 * (std::cos(hRad + 2.0) + 3.8);
    const double ac = vc.aw * std::pow(m_j / 100.0, 1.0 / vc.c / vc.z);
    const double p1 = eHue * (50000.0 / 13.0) * vc.nc * vc.ncb;
    const double p2 = ac / vc.nbb;
    const double hSin = std::sin(hRad);
    const double hCos = std::cos(hRad);
    const double gamma = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11.0 * t * hCos + 108.0 * t * hSin);
    const double a = gamma * hCos;
    const double b = gamma * hSin;
    const double adapted[3] = {
        (460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0,
        (460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0,
        (460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0,
    };
    double f[3];
    for (int i = 0; i < 3; ++i) {
        // Inverse of the curve in fromArgb. A response beyond 400 turns the quotient negative, and
        // the floor of 0 keeps the fractional power from giving NaN.
        const double base =
            std::max(0.0, 27.13 * std::abs(adapted[i]) / (400.0 - std::abs(adapted[i])));
        const double c = signum(adapted[i]) * (100.0 / vc.fl) * std::pow(base, 1.0 / 0.42);
        f[i] = c / vc.rgbD[i];
    }
    const double x = 1.86206786 * f[0] - 1.01125463 * f[1] + 0.14918677 * f[2];
    const double y = 0.38752654 * f[0] + 0.62144744 * f[1] - 0.00897398 * f[2];
    const double z = -0.01584150 * f[0] - 0.03412294 * f[1] + 1.04996444 * f[2];
    return ColorMath::argbFromXyz(x, y, z);
}

double Cam16::distance(const Cam16& other) const
{
    const double dJ = m_jstar - other.m_jstar;
    const double dA = m_astar - other.m_astar;
    const double dB = m_bstar - other.m_bstar;
    const double dEPrime = std::sqrt(dJ * dJ + dA * dA + dB * dB);
    // Compresses large differences: a UCS distance of 0.58 gives about 1, while 10 gives about 6.
    return 1.41 * std::pow(dEPrime, 0.63);
}
