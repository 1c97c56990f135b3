#pragma once

#include <QByteArray>
#include <QImage>

#include "engine/pdf/pdf_block.h"

// An image in a fixed box: whole and centred (Contain) or filling the box, cut to it and
// centred (Cover). Bytes that are no image leave the box empty.
class PdfImage : public PdfBlock {
public:
    enum class Fit { Contain, Cover };

    // Decoded upright and no larger than the box prints.
    PdfImage(const QByteArray& bytes, double width, double height, Fit fit = Fit::Contain);
    // An image already read for the box (see PhotoReader).
    PdfImage(QImage image, double width, double height, Fit fit = Fit::Contain);

    PdfLayout layout(const PdfContext& context, double width) const override;
    double naturalWidth(const PdfContext&) const override { return m_width; }

private:
    QImage m_image;
    double m_width;
    double m_height;
    Fit m_fit;
};
