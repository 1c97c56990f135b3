#include "services/pdf_tools.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <functional>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "engine/pdf/pdf_document.h"
#include "engine/pdf/qpdf_pages.h"
#include "engine/report_fonts.h"
#include "services/pdf_page_reader.h"
#include "utils/app_error.h"
#include "utils/photo_reader.h"

namespace {

const QString kWriteFailed = QStringLiteral("PDF oluşturulamadı.");

const QSizeF kA4(PdfDocument::kPageWidth, PdfDocument::kPageHeight);

// Qt writes whole points (595 × 842); every page gets the exact A4 box, its top where Qt
// draws from, so nothing moves on the page.
QByteArray exactA4(const QByteArray& pdf, int pageCount)
{
    try {
        QPDF document;
        document.setSuppressWarnings(true);
        document.processMemoryFile("a4.pdf", pdf.constData(), size_t(pdf.size()));
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(document).getAllPages()) {
            const QPDFObjectHandle::Rectangle drawn = page.getMediaBox().getArrayAsRectangle();
            page.getObjectHandle().replaceKey(
                "/MediaBox", QPDFObjectHandle::newArray(QPDFObjectHandle::Rectangle(
                                 0, drawn.ury - kA4.height(), kA4.width(), drawn.ury)));
        }
        return QpdfPages::write(document, pageCount);
    } catch (const AppError&) {
        throw;
    } catch (const std::exception&) {
        throw AppError(kWriteFailed);
    }
}

// Draws A4 portrait pages in PDF points (no printer margins) and gives the exact A4 document;
// `draw` answers how many pages it drew.
QByteArray drawA4(const std::function<int(QPdfWriter&, QPainter&)>& draw)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF());
    QPainter painter;
    if (!painter.begin(&writer)) {
        throw AppError(kWriteFailed);
    }
    const int pageCount = draw(writer, painter);
    painter.end();
    return exactA4(bytes, pageCount);
}

// Upright and no larger than the page prints it.
QImage readImage(const QString& path, const QSizeF& area)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw AppError(QStringLiteral("Dosya okunamadı: ") + QFileInfo(path).fileName());
    }
    QImage image = PhotoReader::fromDevice(&file, PhotoReader::printPixels(area));
    if (image.isNull()) {
        throw FormatError(QStringLiteral("Görsel okunamadı: ") + QFileInfo(path).fileName());
    }
    return image;
}

}  // namespace

QByteArray PdfTools::mergePdfs(const QList<NamedPdf>& pdfs)
{
    QList<QpdfPages::Source> sources;
    sources.reserve(pdfs.size());
    for (const NamedPdf& pdf : pdfs) {
        sources.append({pdf.name, pdf.bytes, std::nullopt});
    }
    // A damaged file is refused by name rather than joined with pages silently lost.
    return QpdfPages::copy(sources, QpdfPages::Recovery::Refuse);
}

QByteArray PdfTools::imagesToPdf(const QStringList& imagePaths)
{
    const QRectF area =
        QRectF(QPointF(), kA4)
            .marginsRemoved(QMarginsF(kImageMargin, kImageMargin, kImageMargin, kImageMargin));
    // Each image is read as its page is drawn: the writer keeps none of them.
    return drawA4([&imagePaths, &area](QPdfWriter& writer, QPainter& painter) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        for (qsizetype index = 0; index < imagePaths.size(); ++index) {
            const QImage image = readImage(imagePaths.at(index), area.size());
            if (index > 0) {
                writer.newPage();
            }
            const QSizeF fitted = QSizeF(image.size()).scaled(area.size(), Qt::KeepAspectRatio);
            QRectF target(QPointF(), fitted);
            target.moveCenter(area.center());
            painter.drawImage(target, image);
        }
        return int(imagePaths.size());
    });
}

QList<QByteArray> PdfTools::pdfToImages(const QByteArray& pdf)
{
    return PdfPageReader::images(pdf, kImageDpi);
}

QByteArray PdfTools::textToPdf(const QString& text)
{
    const ReportFonts fonts;
    QFont font(fonts.faces().regular);
    font.setPointSizeF(kTextPointSize);

    QString flow = text;
    flow.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    flow.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return drawA4([&flow, &font](QPdfWriter& writer, QPainter& painter) {
        painter.setFont(font);
        painter.setPen(Qt::black);
        const double width = kA4.width() - 2 * kTextMargin;
        const double bottom = kA4.height() - kTextMargin;
        double y = kTextMargin;
        int pages = 1;
        for (const QString& paragraph : flow.split(QLatin1Char('\n'))) {
            QTextLayout layout(paragraph, font, &writer);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(width);
            }
            layout.endLayout();
            for (int index = 0; index < layout.lineCount(); ++index) {
                const QTextLine line = layout.lineAt(index);
                // A line that does not fit starts the next page; the first line of a page
                // always stays, so a page never comes out empty.
                if (y + line.height() > bottom && y > kTextMargin) {
                    writer.newPage();
                    ++pages;
                    y = kTextMargin;
                }
                line.draw(&painter, QPointF(kTextMargin, y - line.y()));
                y += line.height();
            }
        }
        return pages;
    });
}
