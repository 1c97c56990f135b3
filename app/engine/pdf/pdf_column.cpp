/*
 * Places the children from top to bottom at the full width, recording a possible cut at each gap
 * and passing the children's own cuts on one level lower.
 */
#include "engine/pdf/pdf_column.h"

#include <algorithm>

PdfColumn::PdfColumn(QList<PdfBlockPtr> children, double spacing, Kind kind)
    : m_children(std::move(children)), m_spacing(spacing), m_kind(kind)
{}

PdfLayout PdfColumn::layout(const PdfContext& context, double width) const
{
    PdfLayout result;
    result.width = width;
    result.splittable = m_kind == Kind::Stack;
    // Cuts between parts come first; cuts inside a part only when one part is too tall.
    const int between = m_kind == Kind::Stack ? 0 : 1;
    double y = 0;
    bool first = true;
    for (const PdfBlockPtr& child : m_children) {
        const PdfLayout part = child->layout(context, width);
        if (!first) {
            // The cut spans the gap: parts of 20 and 30 with a spacing of 5 give a cut from 20 to
            // 25 and a total height of 55, with no gap after the last part.
            result.breaks.append({y, y + m_spacing, between});
            y += m_spacing;
        }
        first = false;
        result.addChild(part, QPointF(0, y), between + 1);
        y += part.height;
    }
    result.height = y;
    return result;
}

double PdfColumn::naturalWidth(const PdfContext& context) const
{
    double widest = 0;
    for (const PdfBlockPtr& child : m_children) {
        widest = std::max(widest, child->naturalWidth(context));
    }
    return widest;
}
