/*
 * Checks the colour code from the bottom up: the Cam16 coordinates against known numbers and back
 * to the same colour, then the palettes of tones, then a whole scheme made from one seed. Most
 * comparisons allow a small tolerance, since a colour stored in 8-bit channels cannot hit a tone
 * or hue exactly. The two helpers measure how far apart colours and hues are.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "theme/cam16.h"
#include "theme/color_math.h"
#include "theme/color_scheme.h"
#include "theme/hct.h"
#include "theme/tonal_palette.h"

namespace {

// The largest difference among red, green and blue; alpha is left out.
int channelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// Hues lie on a circle: 350 and 10 differ by 340 when subtracted, but the shorter way round is 20.
double hueDistance(double a, double b)
{
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

}  // namespace

TEST(Cam16, KnownColoursHaveTheirHueChromaAndLightness)
{
    struct Case {
        QRgb argb;
        double hue;
        double chroma;
        double j;
    };
    // White keeps a chroma of 2.869 in this model, so a hue is expected for it as well.
    const Case cases[] = {
        {0xFFFF0000, 27.408, 113.357, 46.445},
        {0xFF00FF00, 142.139, 108.410, 79.332},
        {0xFF0000FF, 282.788, 87.230, 25.465},
        {0xFFFFFFFF, 209.492, 2.869, 100.0},
    };
    for (const Case& c : cases) {
        const Cam16 cam = Cam16::fromArgb(c.argb);
        EXPECT_NEAR(cam.hue(), c.hue, 0.01) << std::hex << c.argb;
        EXPECT_NEAR(cam.chroma(), c.chroma, 0.01) << std::hex << c.argb;
        EXPECT_NEAR(cam.j(), c.j, 0.01) << std::hex << c.argb;
    }
}

TEST(Cam16, RoundTripsThroughItsCoordinates)
{
    for (QRgb argb : {0xFF22344FU, 0xFF6750A4U, 0xFFF6F4EFU, 0xFF123456U, 0xFFFF8F00U, 0xFF388E3CU,
                      0xFF808080U, 0xFF010101U}) {
        const Cam16 cam = Cam16::fromArgb(argb);
        // Equality is exact here because the coordinates stay doubles: only the last step rounds
        // to 8 bits, and it must land on the starting colour. Grey and near-black are among the
        // cases.
        EXPECT_EQ(Cam16::fromJch(cam.j(), cam.chroma(), cam.hue()).toArgb(), argb)
            << std::hex << argb;
    }
}

TEST(TonalPalette, EveryToneHasItsLightnessAndKeepsTheHue)
{
    const Hct seed = Hct::fromArgb(0xFF22344F);
    for (double chroma : {6.0, 16.0, 36.0, 84.0}) {
        const TonalPalette palette(seed.hue(), chroma);
        for (int tone = 0; tone <= 100; tone += 5) {
            const Hct got = Hct::fromArgb(palette.tone(tone));
            EXPECT_NEAR(got.tone(), tone, 0.6) << "chroma " << chroma << " tone " << tone;
            // Near grey, one rounding step in a channel can swing the hue widely, so hue is
            // compared only above chroma 6.
            if (got.chroma() > 6.0) {
                EXPECT_LT(hueDistance(got.hue(), seed.hue()), 3.0)
                    << "chroma " << chroma << " tone " << tone;
            }
            // Strong chromas do not exist in sRGB at every tone, so the requested chroma is
            // checked only for 6 and 16, and away from black and white.
            if (tone >= 20 && tone <= 90 && chroma <= 16.0) {
                EXPECT_NEAR(got.chroma(), chroma, 1.5) << "chroma " << chroma << " tone " << tone;
            }
        }
        // The ends have to be pure black and white, whatever chroma was asked for.
        EXPECT_EQ(palette.tone(0), 0xFF000000);
        EXPECT_EQ(palette.tone(100), 0xFFFFFFFF);
    }
}

TEST(TonalPalette, TonesOfBlueMatchTheReferencePalette)
{
    const TonalPalette blue = TonalPalette::fromArgb(0xFF0000FF);
    const std::pair<int, QRgb> expected[] = {
        {100, 0xFFFFFFFF}, {95, 0xFFF1EFFF}, {90, 0xFFE0E0FF}, {80, 0xFFBEC2FF},
        {70, 0xFF9DA3FF},  {60, 0xFF7C84FF}, {50, 0xFF5A64FF}, {40, 0xFF343DFF},
        {30, 0xFF0000EF},  {20, 0xFF0001AC}, {10, 0xFF00006E}, {0, 0xFF000000},
    };
    for (const auto& [tone, argb] : expected) {
        // Two steps per channel are allowed: for tone 40, a blue-green-red difference of 2, 1 and
        // 0 passes, and a 3 in one channel fails.
        EXPECT_LE(channelDistance(blue.tone(tone), argb), 2)
            << "tone " << tone << " got " << std::hex << blue.tone(tone);
    }
}

TEST(ColorScheme, SeedSchemeHasReadableContrastsOnBothSides)
{
    for (bool dark : {false, true}) {
        const ColorScheme s = ColorScheme::fromSeed(0xFF22344F, dark);
        const auto lstar = [](const QColor& c) { return ColorMath::lstarFromArgb(c.rgb()); };
        const struct {
            const char* pair;
            QColor fg;
            QColor bg;
        } pairs[] = {
            {"onPrimary/primary", s.onPrimary, s.primary},
            {"onSurface/surface", s.onSurface, s.surface},
            {"onSurfaceVariant/surface", s.onSurfaceVariant, s.surface},
            {"onPrimaryContainer/primaryContainer", s.onPrimaryContainer, s.primaryContainer},
            {"onError/error", s.onError, s.error},
        };
        for (const auto& p : pairs) {
            // The distance is taken in L*, from 0 to 100, without regard to which side is lighter,
            // so one limit serves both modes. A gap of 40 means a contrast ratio of at least 3.
            EXPECT_GT(std::abs(lstar(p.fg) - lstar(p.bg)), 40.0)
                << p.pair << (dark ? " dark" : " light");
        }
        // Comparing the two truth values checks both ways: a dark scheme needs a surface below 50,
        // a light one a surface of 50 or more.
        EXPECT_EQ(dark, lstar(s.surface) < 50);
        // The roles take other tones in each mode: primary is tone 80 on dark and 40 on light,
        // with 0.6 left for rounding.
        EXPECT_NEAR(lstar(s.primary), dark ? 80 : 40, 0.6);
        EXPECT_NEAR(lstar(s.surfaceContainerHighest), dark ? 22 : 90, 0.6);
        EXPECT_NEAR(lstar(s.outlineVariant), dark ? 30 : 80, 0.6);
        const double seedHue = Hct::fromArgb(0xFF22344F).hue();
        EXPECT_LT(hueDistance(Hct::fromArgb(s.primary.rgb()).hue(), seedHue), 3.0);
        // The tertiary hue lies 60 degrees on from the seed's; hueDistance() would also fold a sum
        // beyond 360.
        EXPECT_LT(hueDistance(Hct::fromArgb(s.tertiary.rgb()).hue(), seedHue + 60), 3.0);
    }
}
