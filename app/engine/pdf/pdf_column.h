#pragma once

#include <QList>

#include "engine/pdf/pdf_block.h"

// Blocks one below the other across the full width. A stack may be cut between its parts
// anywhere; a plain column moves whole unless it is taller than a page.
class PdfColumn : public PdfBlock {
public:
    enum class Kind { Plain, Stack };

    explicit PdfColumn(QList<PdfBlockPtr> children, double spacing = 0, Kind kind = Kind::Plain);

    PdfLayout layout(const PdfContext& context, double width) const override;
    double naturalWidth(const PdfContext& context) const override;

private:
    QList<PdfBlockPtr> m_children;
    double m_spacing;
    Kind m_kind;
};
