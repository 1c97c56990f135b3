/*
 * Paints each text on its own page of a PDF written to memory.
 */
#include "support/text_pdf_fixture.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

QByteArray makeTextPdf(const QStringList& pageTexts, const QList<QPageSize>& sizes)
{
    const auto sizeOf = [&](qsizetype index) {
        return index < sizes.size() ? sizes.at(index) : QPageSize(QPageSize::A4);
    };
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 72 dots per inch a painter unit is one point, so page sizes in points serve as
    // coordinates.
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF());
    writer.setPageSize(sizeOf(0));
    QPainter painter(&writer);
    for (qsizetype index = 0; index < pageTexts.size(); ++index) {
        if (index > 0) {
            // A size takes effect on the page begun after it, hence before newPage().
            writer.setPageSize(sizeOf(index));
            writer.newPage();
        }
        const QRectF area = QRectF(QPointF(), sizeOf(index).size(QPageSize::Point))
                                .marginsRemoved(QMarginsF(36, 36, 36, 36));
        painter.drawText(area, Qt::TextWordWrap, pageTexts.at(index));
    }
    // Ending the painter completes the PDF in the buffer.
    painter.end();
    return bytes;
}
