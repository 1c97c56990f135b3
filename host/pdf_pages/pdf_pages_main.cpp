// "pdf-pages": reads PDFs with poppler and writes each page's text or image as frames on its
// standard output, one request after another from its standard input until that ends (see
// app/services/pdf_page_run.h). The program keeps it running beside it within a time and
// memory bound, so that a file that makes poppler spin or swell ends this process and not the
// program.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QRectF>

#include <cstdio>
#include <memory>

#include <poppler-qt6.h>

#include "services/pdf_page_run.h"

namespace {

void writeFrame(char kind, const QByteArray& payload = QByteArray())
{
    const auto length = quint32(payload.size());
    const char header[PdfPageRun::kHeaderSize] = {kind, char(length >> 24), char(length >> 16),
                                                  char(length >> 8), char(length)};
    std::fwrite(header, 1, sizeof header, stdout);
    std::fwrite(payload.constData(), 1, size_t(payload.size()), stdout);
    std::fflush(stdout);
}

// Exactly `size` bytes of the standard input; false when it ends before.
bool readExactly(char* into, size_t size)
{
    return std::fread(into, 1, size, stdin) == size;
}

quint32 bigEndian(const char* bytes)
{
    const auto* b = reinterpret_cast<const uchar*>(bytes);
    return quint32(b[0]) << 24 | quint32(b[1]) << 16 | quint32(b[2]) << 8 | quint32(b[3]);
}

QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, "PNG") ? bytes : QByteArray();
}

void read(char mode, int dpi, const QByteArray& pdf)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
    if (!document) {
        writeFrame(PdfPageRun::kDamaged);
        return;
    }
    if (document->isLocked()) {
        writeFrame(PdfPageRun::kLocked);
        return;
    }
    const bool images = mode == PdfPageRun::kImage;
    if (images) {
        document->setRenderHint(Poppler::Document::Antialiasing);
        document->setRenderHint(Poppler::Document::TextAntialiasing);
    }
    const int count = document->numPages();
    writeFrame(PdfPageRun::kPageCount, QByteArray::number(count));
    for (int index = 0; index < count; ++index) {
        const std::unique_ptr<Poppler::Page> page = document->page(index);
        if (!images) {
            writeFrame(PdfPageRun::kText, page ? page->text(QRectF()).toUtf8() : QByteArray());
            continue;
        }
        const QByteArray drawn = page ? png(page->renderToImage(dpi, dpi)) : QByteArray();
        if (drawn.isEmpty()) {
            writeFrame(PdfPageRun::kPageFailed, QByteArray::number(index + 1));
            return;
        }
        writeFrame(PdfPageRun::kImage, drawn);
    }
    writeFrame(PdfPageRun::kDone);
}

}  // namespace

int main()
{
    char header[PdfPageRun::kRequestHeaderSize];
    while (readExactly(header, sizeof header)) {
        const char mode = header[0];
        const auto dpi = int(bigEndian(header + 1));
        QByteArray pdf(qsizetype(bigEndian(header + 5)), Qt::Uninitialized);
        if (!readExactly(pdf.data(), size_t(pdf.size()))) {
            return 1;
        }
        read(mode, dpi, pdf);
    }
    return 0;
}
