/*
 * Paints one numbered page per given size into memory; each size is set before its page begins,
 * because QPdfWriter applies a new size from the next page on, and the first size is therefore set
 * before the painter starts.
 */
#include "pdf_fixture.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

QByteArray makeTestPdf(const QList<QPageSize>& pages)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF());
    if (!pages.isEmpty()) {
        writer.setPageSize(pages.constFirst());
    }
    QPainter painter(&writer);
    for (int index = 0; index < pages.size(); ++index) {
        if (index > 0) {
            writer.setPageSize(pages.at(index));
            writer.newPage();
        }
        painter.drawText(QPointF(40, 60), QStringLiteral("Sayfa %1").arg(index + 1));
    }
    // Ending the painter completes the document in the buffer, so the bytes are whole only from
    // here on.
    painter.end();
    return bytes;
}
