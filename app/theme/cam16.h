#pragma once

#include <QRgb>

// A colour in the CAM16 appearance model under the standard viewing conditions: hue, chroma
// and lightness as people see them, plus the CAM16-UCS coordinates for distances.
class Cam16 {
public:
    static Cam16 fromArgb(QRgb argb);
    static Cam16 fromJch(double j, double chroma, double hue);

    // The sRGB colour; channels out of gamut are clipped.
    QRgb toArgb() const;
    // Perceived difference in CAM16-UCS.
    double distance(const Cam16& other) const;

    double hue() const { return m_hue; }
    double chroma() const { return m_chroma; }
    double j() const { return m_j; }

private:
    double m_hue = 0;
    double m_chroma = 0;
    double m_j = 0;
    double m_jstar = 0;
    double m_astar = 0;
    double m_bstar = 0;

    void setUcs();
};
