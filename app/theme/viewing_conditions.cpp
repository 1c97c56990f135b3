/*
 * Precomputes the CAM16 values that depend only on the surroundings, so that colour conversions
 * can reuse them. make() derives them in order, later ones building on earlier ones, and
 * standard() keeps one shared set built at its first call.
 */
#include "theme/viewing_conditions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "theme/color_math.h"

namespace {

double lerp(double start, double stop, double amount)
{
    return (1.0 - amount) * start + amount * stop;
}

}  // namespace

ViewingConditions ViewingConditions::make(double adaptingLuminance, double backgroundLstar,
                                          double surround, bool discountingIlluminant)
{
    const auto white = ColorMath::whitePointD65();
    const double rW = white[0] * 0.401288 + white[1] * 0.650173 + white[2] * -0.051461;
    const double gW = white[0] * -0.250268 + white[1] * 1.204414 + white[2] * 0.045854;
    const double bW = white[0] * -0.002079 + white[1] * 0.048952 + white[2] * 0.953127;

    // Surround 0, 1 and 2 give f = 0.8, 0.9 and 1.0, and c = 0.525, 0.59 and 0.69; both branches
    // meet at 0.59.
    const double f = 0.8 + surround / 10.0;
    const double c =
        f >= 0.9 ? lerp(0.59, 0.69, (f - 0.9) * 10.0) : lerp(0.525, 0.59, (f - 0.8) * 10.0);
    double d = discountingIlluminant
                   ? 1.0
                   : f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0));
    d = std::clamp(d, 0.0, 1.0);

    ViewingConditions vc;
    vc.nc = f;
    vc.c = c;
    // d blends each channel between no adaptation (0 gives 1) and full adaptation to the white (1
    // gives 100 / rW).
    vc.rgbD = {d * (100.0 / rW) + 1.0 - d, d * (100.0 / gW) + 1.0 - d, d * (100.0 / bW) + 1.0 - d};
    const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
    const double k4 = k * k * k * k;
    const double k4F = 1.0 - k4;
    vc.fl = k4 * adaptingLuminance + 0.1 * k4F * k4F * std::cbrt(5.0 * adaptingLuminance);
    vc.flRoot = std::pow(vc.fl, 0.25);
    vc.n = ColorMath::yFromLstar(backgroundLstar) / white[1];
    vc.z = 1.48 + std::sqrt(vc.n);
    // Divides by a power of n, so the background L* must be above 0.
    vc.nbb = 0.725 / std::pow(vc.n, 0.2);
    vc.ncb = vc.nbb;

    const double wide[3] = {rW, gW, bW};
    double adapted[3];
    for (int i = 0; i < 3; ++i) {
        const double factor = std::pow(vc.fl * vc.rgbD[i] * wide[i] / 100.0, 0.42);
        adapted[i] = 400.0 * factor / (factor + 27.13);
    }
    // The response of the white itself, which needs fl, rgbD and nbb to be set by now.
    vc.aw = (2.0 * adapted[0] + adapted[1] + 0.05 * adapted[2]) * vc.nbb;
    return vc;
}

const ViewingConditions& ViewingConditions::standard()
{
    static const ViewingConditions conditions =
        make(200.0 / std::numbers::pi * ColorMath::yFromLstar(50.0) / 100.0, 50.0, 2.0, false);
    return conditions;
}
