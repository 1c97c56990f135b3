#pragma once

#include <QRgb>

// Hue, chroma and tone: CAM16 hue and chroma with L* as the tone. A colour asked for by HCT
// keeps its hue and tone and gets the closest chroma that sRGB can show.
class Hct {
public:
    static Hct fromArgb(QRgb argb);
    static Hct from(double hue, double chroma, double tone);

    double hue() const { return m_hue; }
    double chroma() const { return m_chroma; }
    double tone() const { return m_tone; }
    QRgb toArgb() const { return m_argb; }

    // The sRGB colour of the given hue and tone whose chroma comes closest to the one asked
    // for: a search over CAM16 lightness inside a search over chroma.
    static QRgb solve(double hue, double chroma, double tone);

private:
    double m_hue = 0;
    double m_chroma = 0;
    double m_tone = 0;
    QRgb m_argb = 0xFF000000;
};
