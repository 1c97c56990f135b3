#pragma once

#include <memory>

#include "engine/pdf/pdf_layout.h"

class PdfContext;

// A piece of a document: laid out at a given width into what to draw and where it may be cut.
class PdfBlock {
public:
    virtual ~PdfBlock() = default;

    virtual PdfLayout layout(const PdfContext& context, double width) const = 0;
    // The width the block wants on one line; a row gives it this much when it can.
    virtual double naturalWidth(const PdfContext& context) const = 0;
};

using PdfBlockPtr = std::shared_ptr<const PdfBlock>;
