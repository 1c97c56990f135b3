#pragma once

#include <QColor>
#include <QMarginsF>

#include <optional>

#include "engine/pdf/pdf_block.h"

// A block with inner margins, an optional filled background with curved corners and an
// optional frame. A box around a stack may be cut where the stack may.
class PdfBox : public PdfBlock {
public:
    struct Style {
        QMarginsF padding;
        QColor background;  // none when invalid
        double radius = 0;
        QColor border;  // none when invalid
        double borderWidth = 0;
        std::optional<double> width;
        std::optional<double> height;
    };

    PdfBox(PdfBlockPtr child, Style style);

    PdfLayout layout(const PdfContext& context, double width) const override;
    double naturalWidth(const PdfContext& context) const override;

private:
    PdfBlockPtr m_child;
    Style m_style;
};
