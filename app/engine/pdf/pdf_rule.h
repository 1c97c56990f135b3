/*
 * Declares a line block that fills the width it is given.
 */
#pragma once

#include <QColor>

#include "engine/pdf/pdf_block.h"

// A horizontal line across the width.
class PdfRule : public PdfBlock {
public:
    PdfRule(double thickness, QColor color) : m_thickness(thickness), m_color(color) {}

    PdfLayout layout(const PdfContext& context, double width) const override;
    // Asks for no width, so a PdfRow would give it none as a natural child.
    double naturalWidth(const PdfContext&) const override { return 0; }

private:
    double m_thickness;
    QColor m_color;
};
