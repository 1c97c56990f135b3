/*
 * Finds the sRGB colour for a wanted hue, chroma and tone by two nested bisections. solve narrows
 * the chroma, and for each candidate findCamByJ narrows the CAM16 lightness until the clipped
 * colour has the wanted L*. The inner search reports failure by an empty result, which makes the
 * outer one try less chroma. fromArgb measures an existing colour, and from combines both.
 */
#include "theme/hct.h"

#include <cmath>
#include <optional>

#include "theme/cam16.h"
#include "theme/color_math.h"

namespace {

constexpr double kChromaSearchEndpoint = 0.4;
constexpr double kLightnessSearchEndpoint = 0.01;
constexpr double kMaxDeltaE = 1.0;
constexpr double kMaxDeltaL = 0.2;

// The in-gamut colour of this hue and chroma whose L* is the tone, if one is close enough.
std::optional<Cam16> findCamByJ(double hue, double chroma, double tone)
{
    double low = 0.0;
    double high = 100.0;
    double bestDeltaL = 1000.0;
    double bestDeltaE = 1000.0;
    std::optional<Cam16> best;
    // Halving 100 down to 0.01 takes at most 14 rounds.
    while (std::abs(low - high) > kLightnessSearchEndpoint) {
        const double mid = low + (high - low) / 2.0;
        const QRgb clipped = Cam16::fromJch(mid, chroma, hue).toArgb();
        const double clippedLstar = ColorMath::lstarFromArgb(clipped);
        const double deltaL = std::abs(tone - clippedLstar);
        if (deltaL < kMaxDeltaL) {
            const Cam16 camClipped = Cam16::fromArgb(clipped);
            // Both colours share lightness and chroma, so this measures only how far clipping has
            // moved the hue.
            const double deltaE =
                camClipped.distance(Cam16::fromJch(camClipped.j(), camClipped.chroma(), hue));
            if (deltaE <= kMaxDeltaE && deltaE <= bestDeltaE) {
                bestDeltaL = deltaL;
                bestDeltaE = deltaE;
                best = camClipped;
            }
        }
        if (bestDeltaL == 0.0 && bestDeltaE == 0.0) {
            break;
        }
        if (clippedLstar < tone) {
            low = mid;
        } else {
            high = mid;
        }
    }
    return best;
}

}  // namespace

QRgb Hct::solve(double hue, double chroma, double tone)
{
    // Near-greys and tones that round to 0 or 100, such as 99.6, leave no useful chroma to search
    // for. Past this point chroma is at least 1, so the loop below runs.
    if (chroma < 1.0 || std::round(tone) <= 0.0 || std::round(tone) >= 100.0) {
        return ColorMath::argbFromLstar(tone);
    }
    hue = ColorMath::sanitizeDegrees(hue);
    double high = chroma;
    double mid = chroma;
    double low = 0.0;
    bool firstLoop = true;
    std::optional<Cam16> answer;
    while (std::abs(low - high) >= kChromaSearchEndpoint) {
        const std::optional<Cam16> possible = findCamByJ(hue, mid, tone);
        if (firstLoop) {
            // The first round tries the full chroma, and success there needs no search.
            if (possible) {
                return possible->toArgb();
            }
            firstLoop = false;
            mid = low + (high - low) / 2.0;
            continue;
        }
        // A hit raises the lower bound to try for more chroma; a miss lowers the upper one.
        if (possible) {
            answer = possible;
            low = mid;
        } else {
            high = mid;
        }
        mid = low + (high - low) / 2.0;
    }
    // Without a hit the tone is kept and the colour given up for grey.
    return answer ? answer->toArgb() : ColorMath::argbFromLstar(tone);
}

Hct Hct::fromArgb(QRgb argb)
{
    const Cam16 cam = Cam16::fromArgb(argb);
    Hct hct;
    hct.m_hue = cam.hue();
    hct.m_chroma = cam.chroma();
    hct.m_tone = ColorMath::lstarFromArgb(argb);
    hct.m_argb = qRgb(qRed(argb), qGreen(argb), qBlue(argb));
    return hct;
}

Hct Hct::from(double hue, double chroma, double tone)
{
    // Measures the solved colour again, so chroma() tells what was reached, which may be less than
    // was asked for.
    return fromArgb(solve(hue, chroma, tone));
}
