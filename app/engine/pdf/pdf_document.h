#pragma once

#include <QByteArray>
#include <QList>
#include <QSizeF>

#include <functional>

#include "engine/pdf/pdf_block.h"
#include "engine/pdf/pdf_context.h"

// A flowing A4 document: the body runs over as many pages as it needs, between a header
// repeated on every page and a footer built for each page with its number and the count.
class PdfDocument {
public:
    using FooterBuilder = std::function<PdfBlockPtr(int page, int pageCount)>;

    // A4 portrait in points.
    static constexpr double kPageWidth = 595.28;
    static constexpr double kPageHeight = 841.89;
    // Between the header and the body, and between the body and the footer.
    static constexpr double kHeaderGap = 10;
    static constexpr double kFooterGap = 10;

    void setMargin(double margin) { m_margin = margin; }
    void setHeader(PdfBlockPtr header) { m_header = std::move(header); }
    void setFooter(FooterBuilder footer) { m_footer = std::move(footer); }
    void setBody(QList<PdfBlockPtr> body) { m_body = std::move(body); }

    // Lays the document out with the faces and serialises it. Throws AppError when a block
    // cannot be placed or the file cannot be written.
    QByteArray render(const PdfFaces& faces) const;
    // The number of pages of the last render.
    int pageCount() const { return m_pageCount; }

private:
    double m_margin = 28;
    PdfBlockPtr m_header;
    FooterBuilder m_footer;
    QList<PdfBlockPtr> m_body;
    mutable int m_pageCount = 0;
};
