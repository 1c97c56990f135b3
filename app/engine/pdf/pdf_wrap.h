#pragma once

#include <QList>

#include "engine/pdf/pdf_block.h"

// Items at their natural widths, left to right, going on in a new line when the width is
// used up (chips, photo tiles). It is cut between its lines.
class PdfWrap : public PdfBlock {
public:
    PdfWrap(QList<PdfBlockPtr> items, double spacing, double lineSpacing);

    PdfLayout layout(const PdfContext& context, double width) const override;
    double naturalWidth(const PdfContext& context) const override;

private:
    QList<PdfBlockPtr> m_items;
    double m_spacing;
    double m_lineSpacing;
};
