/*
 * Reduces a colour to hue and chroma, then solves each requested tone once and answers repeats
 * from a cache that const calls fill.
 */
#include "theme/tonal_palette.h"

#include "theme/hct.h"

TonalPalette TonalPalette::fromArgb(QRgb argb)
{
    const Hct hct = Hct::fromArgb(argb);
    return TonalPalette(hct.hue(), hct.chroma());
}

QRgb TonalPalette::tone(int tone) const
{
    const auto found = m_cache.constFind(tone);
    if (found != m_cache.constEnd()) {
        return *found;
    }
    const QRgb argb = Hct::solve(m_hue, m_chroma, tone);
    m_cache.insert(tone, argb);
    return argb;
}
