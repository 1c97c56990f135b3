/*
 * Flows blocks from left to right and starts a new line when the next one does not fit. layout
 * asks each block for its natural width first and then lays it out at that width, so the two
 * answers must agree for a block to keep its shape.
 */
#include "engine/pdf/pdf_wrap.h"

#include <algorithm>

PdfWrap::PdfWrap(QList<PdfBlockPtr> items, double spacing, double lineSpacing)
    : m_items(std::move(items)), m_spacing(spacing), m_lineSpacing(lineSpacing)
{}

PdfLayout PdfWrap::layout(const PdfContext& context, double width) const
{
    PdfLayout result;
    result.width = width;
    result.splittable = true;
    double x = 0;
    double top = 0;
    double lineHeight = 0;
    bool lineEmpty = true;
    for (const PdfBlockPtr& item : m_items) {
        // A block wider than the whole area is narrowed to it.
        const double itemWidth = std::min(item->naturalWidth(context), width);
        // The first block of a line is placed without this test, so no line stays empty. The small
        // tolerance absorbs rounding in the summed widths.
        if (!lineEmpty && x + itemWidth > width + 0.01) {
            const double bottom = top + lineHeight;
            top = bottom + m_lineSpacing;
            result.breaks.append({bottom, top, 0});
            x = 0;
            lineHeight = 0;
        }
        const PdfLayout laid = item->layout(context, itemWidth);
        // Inside a line only when that one line is taller than a page.
        result.addChild(laid, QPointF(x, top), 1);
        lineHeight = std::max(lineHeight, laid.height);
        x += itemWidth + m_spacing;
        lineEmpty = false;
    }
    result.height = lineEmpty ? 0 : top + lineHeight;
    return result;
}

double PdfWrap::naturalWidth(const PdfContext& context) const
{
    // The signed type matters: an empty list gives -1, which is raised to 0.
    double total = m_spacing * std::max<qsizetype>(m_items.size() - 1, 0);
    for (const PdfBlockPtr& item : m_items) {
        total += item->naturalWidth(context);
    }
    return total;
}
