#include "engine/pdf/pdf_context.h"

#include <QFontMetricsF>

PdfContext::PdfContext(PdfFaces faces, QPaintDevice* device)
    : m_faces(std::move(faces)), m_device(device)
{}

QFont PdfContext::font(double size, bool bold) const
{
    QStringList families{bold ? m_faces.bold : m_faces.regular};
    if (!m_faces.fallback.isEmpty()) {
        families.append(m_faces.fallback);
    }
    QFont font;
    font.setFamilies(families);
    // The device works in points, so a point is a pixel; a pixel size keeps measuring and
    // drawing on the same scale whatever the screen's resolution.
    font.setPixelSize(qRound(size));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

double PdfContext::textWidth(const QString& text, double size, bool bold) const
{
    return QFontMetricsF(font(size, bold), m_device).horizontalAdvance(text);
}
