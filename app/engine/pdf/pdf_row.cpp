/*
 * Shares a width among children in two passes, then lays each out at its share and sets them side
 * by side. Fixed and natural widths are settled first, since flexible children divide what is
 * left. The tallest child gives the row its height.
 */
#include "engine/pdf/pdf_row.h"

#include <algorithm>

PdfRow::PdfRow(QList<Child> children, double spacing, Qt::Alignment alignment)
    : m_children(std::move(children)), m_spacing(spacing), m_alignment(alignment)
{}

PdfLayout PdfRow::layout(const PdfContext& context, double width) const
{
    const qsizetype count = m_children.size();
    QList<double> widths(count, 0);
    double used = m_spacing * std::max<qsizetype>(count - 1, 0);
    double flexTotal = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const Child& child = m_children.at(i);
        if (child.sizing == Child::Sizing::Fixed) {
            widths[i] = child.value;
        } else if (child.sizing == Child::Sizing::Natural) {
            // A natural child gets at most the room left by the spacing and the children before
            // it.
            widths[i] = std::min(child.block->naturalWidth(context), std::max(width - used, 0.0));
        } else {
            flexTotal += child.value;
            continue;
        }
        used += widths[i];
    }
    const double rest = std::max(width - used, 0.0);
    for (qsizetype i = 0; i < count; ++i) {
        if (m_children.at(i).sizing == Child::Sizing::Flex) {
            // For a width of 300, spacing 10, one fixed child of 80 and flex factors 1 and 3, the
            // rest is 300 - 20 - 80 = 200, shared as 50 and 150.
            widths[i] = rest * m_children.at(i).value / flexTotal;
        }
    }

    QList<PdfLayout> parts;
    double height = 0;
    double total = m_spacing * std::max<qsizetype>(count - 1, 0);
    for (qsizetype i = 0; i < count; ++i) {
        parts.append(m_children.at(i).block->layout(context, widths.at(i)));
        height = std::max(height, parts.last().height);
        total += widths.at(i);
    }
    double x = 0;
    // Flexible children take up the rest, so horizontal alignment matters only without them.
    if (flexTotal == 0 && (m_alignment & Qt::AlignRight)) {
        x = width - total;
    } else if (flexTotal == 0 && (m_alignment & Qt::AlignHCenter)) {
        x = (width - total) / 2;
    }

    PdfLayout result;
    result.width = width;
    result.height = height;
    for (qsizetype i = 0; i < count; ++i) {
        const double y = (m_alignment & Qt::AlignTop) ? 0 : (height - parts.at(i).height) / 2;
        // No level shift: the children's cuts are left out, which keeps the row whole.
        result.addChild(parts.at(i), QPointF(x, y), std::nullopt);
        x += widths.at(i) + m_spacing;
    }
    return result;
}

double PdfRow::naturalWidth(const PdfContext& context) const
{
    double total = m_spacing * std::max<qsizetype>(m_children.size() - 1, 0);
    for (const Child& child : m_children) {
        // A flexible child counts with its natural width; its factor plays no part here.
        total +=
            child.sizing == Child::Sizing::Fixed ? child.value : child.block->naturalWidth(context);
    }
    return total;
}
