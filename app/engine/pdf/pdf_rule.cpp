/*
 * Draws the line through the middle of its thickness, so a 2-point rule covers exactly 0 to 2.
 */
#include "engine/pdf/pdf_rule.h"

PdfLayout PdfRule::layout(const PdfContext&, double width) const
{
    PdfLayout result;
    result.width = width;
    result.height = m_thickness;
    const double middle = m_thickness / 2;
    result.addLine(QLineF(0, middle, width, middle), m_color, m_thickness);
    return result;
}
