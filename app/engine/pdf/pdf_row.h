/*
 * Declares a block that sets its children next to each other, each with its own rule for its
 * width. Callers wrap blocks with the factory functions and pass the list to the constructor;
 * layout and naturalWidth then read the same list.
 */
#pragma once

#include <QList>

#include "engine/pdf/pdf_block.h"

// Blocks side by side, vertically centred (or top-aligned). A row is never cut.
class PdfRow : public PdfBlock {
public:
    struct Child {
        enum class Sizing { Natural, Flex, Fixed };
        PdfBlockPtr block;
        Sizing sizing = Sizing::Flex;
        // The flex factor, or the fixed width.
        double value = 1;
    };
    // `value` keeps its default, which layout does not read for natural children.
    static Child natural(PdfBlockPtr block) { return {std::move(block), Child::Sizing::Natural}; }
    static Child flex(PdfBlockPtr block, double factor = 1)
    {
        return {std::move(block), Child::Sizing::Flex, factor};
    }
    static Child fixed(PdfBlockPtr block, double width)
    {
        return {std::move(block), Child::Sizing::Fixed, width};
    }

    // The spacing goes between children, not outside the first and last.
    explicit PdfRow(QList<Child> children, double spacing = 0,
                    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);

    PdfLayout layout(const PdfContext& context, double width) const override;
    double naturalWidth(const PdfContext& context) const override;

private:
    QList<Child> m_children;
    double m_spacing;
    Qt::Alignment m_alignment;
};
