/*
 * Builds the PDF in three stages. It lays out header, footer and body against the writer that will
 * later draw them, lets PdfPaginator turn the body layouts into slices per page, and paints page
 * by page. The finished bytes then go through qpdf, which swaps in the exact page box. Layout must
 * come before painting, because the footer needs the page count and the body height depends on the
 * header and footer heights.
 */
#include "engine/pdf/pdf_document.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <exception>

#include "engine/pdf/pdf_paginator.h"
#include "engine/pdf/qpdf_pages.h"
#include "utils/app_error.h"

namespace {

// Qt's writer rounds the page to whole points (595 × 842). The pages are given the exact A4
// box instead, its top on the top Qt draws from, so nothing moves on the page.
QByteArray withExactPageBox(const QByteArray& pdf, double qtHeight, int pageCount)
{
    try {
        QPDF document;
        // qpdf reads from this buffer without copying it, so `pdf` has to outlive `document`.
        document.processMemoryFile("report", pdf.constData(), size_t(pdf.size()));
        // PDF heights grow upwards, so the box hangs from Qt's top edge: with a Qt height of 842
        // it runs from 842 - 841.89 = 0.11 up to 842.00.
        const std::string box = QStringLiteral("[0 %1 %2 %3]")
                                    .arg(qtHeight - PdfDocument::kPageHeight, 0, 'f', 2)
                                    .arg(PdfDocument::kPageWidth, 0, 'f', 2)
                                    .arg(qtHeight, 0, 'f', 2)
                                    .toStdString();
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(document).getAllPages()) {
            page.getObjectHandle().replaceKey("/MediaBox", QPDFObjectHandle::parse(box));
        }
        return QpdfPages::write(document, pageCount);
    } catch (const AppError&) {
        // Passed on unchanged, without the prefix the next handler adds.
        throw;
    } catch (const std::exception& error) {
        throw AppError(QStringLiteral("PDF oluşturulamadı: ") + QString::fromUtf8(error.what()));
    }
}

}  // namespace

QByteArray PdfDocument::render(const PdfFaces& faces) const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The writer is both the device text is measured on and the one painted on, so measured widths
    // match the drawn ones.
    QPdfWriter writer(&buffer);
    // One device unit is one point, so layout and page share their numbers.
    writer.setResolution(72);
    writer.setCreator(QStringLiteral("Orvanta"));
    // With no margins in the page layout the painter starts at the page corner, and m_margin alone
    // sets the inset.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(),
                                     QPageLayout::Point));
    const PdfContext context(faces, &writer);

    // With the default margin of 28 this is 595.28 - 56 = 539.28 points.
    const double width = kPageWidth - 2 * m_margin;
    PdfLayout header;
    double bodyTop = m_margin;
    if (m_header) {
        header = m_header->layout(context, width);
        bodyTop += header.height + kHeaderGap;
    }
    double bodyBottom = kPageHeight - m_margin;
    if (m_footer) {
        // The footer's height does not depend on the numbers in it.
        bodyBottom -= m_footer(1, 1)->layout(context, width).height + kFooterGap;
    }
    // Slices refer to these layouts by index, so the list keeps the order of m_body.
    QList<PdfLayout> body;
    for (const PdfBlockPtr& block : m_body) {
        body.append(block->layout(context, width));
    }
    const QList<QList<PdfSlice>> pages = PdfPaginator::paginate(body, bodyBottom - bodyTop);
    m_pageCount = int(pages.size());

    QPainter painter;
    if (!painter.begin(&writer)) {
        throw AppError(QStringLiteral("PDF oluşturulamadı."));
    }
    for (qsizetype index = 0; index < pages.size(); ++index) {
        // The writer starts with its first page open.
        if (index > 0) {
            writer.newPage();
        }
        if (m_header) {
            header.paintSlice(painter, QPointF(m_margin, m_margin), 0, header.height);
        }
        for (const PdfSlice& slice : pages.at(index)) {
            // slice.top counts from the top of the body, hence the added bodyTop.
            body.at(slice.block)
                .paintSlice(painter, QPointF(m_margin, bodyTop + slice.top), slice.from, slice.to);
        }
        if (m_footer) {
            // Laid out again for each page, then placed by its bottom edge on the margin.
            const PdfLayout footer =
                m_footer(int(index) + 1, int(pages.size()))->layout(context, width);
            footer.paintSlice(painter, QPointF(m_margin, kPageHeight - m_margin - footer.height), 0,
                              footer.height);
        }
    }
    // Ending the painter completes the file, so `bytes` may be read only after this.
    if (!painter.end()) {
        throw AppError(QStringLiteral("PDF oluşturulamadı."));
    }
    return withExactPageBox(bytes, writer.pageLayout().fullRectPoints().height(), m_pageCount);
}
