#pragma once

#include "engine/pdf/pdf_block.h"

// Blank vertical space; where a page ends it is dropped, not carried over.
class PdfSpace : public PdfBlock {
public:
    explicit PdfSpace(double height) : m_height(height) {}

    PdfLayout layout(const PdfContext& context, double width) const override;
    double naturalWidth(const PdfContext&) const override { return 0; }

private:
    double m_height;
};
