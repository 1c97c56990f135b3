/*
 * Wraps an optional child in padding, background and frame. The child is laid out first, in the
 * width left inside the padding, because its height decides the box's height unless the style
 * fixes one.
 */
#include "engine/pdf/pdf_box.h"

#include <algorithm>

PdfBox::PdfBox(PdfBlockPtr child, Style style) : m_child(std::move(child)), m_style(style) {}

PdfLayout PdfBox::layout(const PdfContext& context, double width) const
{
    const QMarginsF& padding = m_style.padding;
    // A fixed width is capped at the width offered.
    const double outerWidth = std::min(m_style.width.value_or(width), width);
    PdfLayout inner;
    if (m_child) {
        // Padding wider than the box still leaves the child a width of 1.
        inner =
            m_child->layout(context, std::max(outerWidth - padding.left() - padding.right(), 1.0));
    }
    const double contentHeight = inner.height + padding.top() + padding.bottom();
    const double height = m_style.height.value_or(contentHeight);

    PdfLayout result;
    result.width = outerWidth;
    result.height = height;
    result.splittable = inner.splittable;
    const QRectF frame(0, 0, outerWidth, height);
    if (m_style.background.isValid()) {
        result.addFill(frame, m_style.background, m_style.radius);
    }
    // Spare height is split evenly: content of 60 in a box of 100 moves down by 20. Content taller
    // than a fixed height stays at the top padding.
    const double top = padding.top() + std::max(height - contentHeight, 0.0) / 2;
    result.addChild(inner, QPointF(padding.left(), top), 0);
    if (m_style.border.isValid() && m_style.borderWidth > 0) {
        // Moving the line inwards by half its width keeps its outer edge on the box's edge.
        const double half = m_style.borderWidth / 2;
        result.addStroke(frame.adjusted(half, half, -half, -half), m_style.border,
                         m_style.borderWidth, m_style.radius);
    }
    return result;
}

double PdfBox::naturalWidth(const PdfContext& context) const
{
    if (m_style.width) {
        return *m_style.width;
    }
    return (m_child ? m_child->naturalWidth(context) : 0) + m_style.padding.left() +
           m_style.padding.right();
}
