/*
 * Produces a layout without items, marked collapsible so that PdfPaginator may drop it.
 */
#include "engine/pdf/pdf_space.h"

PdfLayout PdfSpace::layout(const PdfContext&, double width) const
{
    PdfLayout result;
    result.width = width;
    result.height = m_height;
    result.collapsible = true;
    return result;
}
