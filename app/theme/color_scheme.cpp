/*
 * Turns one seed colour into the full set of roles for the light or dark side. The seed gives only
 * its hue; its own chroma and tone are dropped, so seeds of equal hue yield the same scheme. Six
 * palettes are built first, and each role then reads one tone from one of them. Legibility rests
 * on the tone gap between a colour and its "on" partner, so change such tones as a pair.
 */
#include "theme/color_scheme.h"

#include "theme/color_math.h"
#include "theme/hct.h"
#include "theme/tonal_palette.h"

ColorScheme ColorScheme::fromSeed(QRgb seed, bool dark)
{
    const Hct source = Hct::fromArgb(seed);
    const TonalPalette primary(source.hue(), 36.0);
    const TonalPalette secondary(source.hue(), 16.0);
    // The sum can pass a full turn: a hue of 320 becomes 380 and wraps to 20.
    const TonalPalette tertiary(ColorMath::sanitizeDegrees(source.hue() + 60.0), 24.0);
    const TonalPalette neutral(source.hue(), 6.0);
    const TonalPalette neutralVariant(source.hue(), 8.0);
    // Fixed hue, so errors stay red whatever the seed.
    const TonalPalette error(25.0, 84.0);

    // Tone of a role: light side first, dark side second.
    const auto pick = [dark](const TonalPalette& palette, int lightTone, int darkTone) {
        return QColor::fromRgb(palette.tone(dark ? darkTone : lightTone));
    };

    ColorScheme s;
    s.dark = dark;
    // On the light side tone 40 carries text of tone 100, on the dark side 80 carries 20: a gap of
    // 60 both ways.
    s.primary = pick(primary, 40, 80);
    s.onPrimary = pick(primary, 100, 20);
    s.primaryContainer = pick(primary, 90, 30);
    s.onPrimaryContainer = pick(primary, 10, 90);
    // Uses the tones of primary with the sides swapped, to suit the inverse surface.
    s.inversePrimary = pick(primary, 80, 40);
    s.secondary = pick(secondary, 40, 80);
    s.onSecondary = pick(secondary, 100, 20);
    s.secondaryContainer = pick(secondary, 90, 30);
    s.onSecondaryContainer = pick(secondary, 10, 90);
    s.tertiary = pick(tertiary, 40, 80);
    s.onTertiary = pick(tertiary, 100, 20);
    s.tertiaryContainer = pick(tertiary, 90, 30);
    s.onTertiaryContainer = pick(tertiary, 10, 90);
    s.error = pick(error, 40, 80);
    s.onError = pick(error, 100, 20);
    s.errorContainer = pick(error, 90, 30);
    s.onErrorContainer = pick(error, 10, 90);
    s.surface = pick(neutral, 98, 6);
    s.onSurface = pick(neutral, 10, 90);
    s.surfaceVariant = pick(neutralVariant, 90, 30);
    s.onSurfaceVariant = pick(neutralVariant, 30, 80);
    s.surfaceDim = pick(neutral, 87, 6);
    s.surfaceBright = pick(neutral, 98, 24);
    // From low to highest, containers move away from the surface: darker on the light side (96 to
    // 90), lighter on the dark side (10 to 22). The lowest one goes the other way, 100 against 98
    // and 4 against 6.
    s.surfaceContainerLowest = pick(neutral, 100, 4);
    s.surfaceContainerLow = pick(neutral, 96, 10);
    s.surfaceContainer = pick(neutral, 94, 12);
    s.surfaceContainerHigh = pick(neutral, 92, 17);
    s.surfaceContainerHighest = pick(neutral, 90, 22);
    s.inverseSurface = pick(neutral, 20, 90);
    s.onInverseSurface = pick(neutral, 95, 20);
    s.outline = pick(neutralVariant, 50, 60);
    s.outlineVariant = pick(neutralVariant, 80, 30);
    s.shadow = QColor::fromRgb(neutral.tone(0));
    s.scrim = QColor::fromRgb(neutral.tone(0));
    return s;
}
