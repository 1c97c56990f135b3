/*
 * Prints a PDF by having a separate reader process turn its pages into PNG images and then
 * painting these onto the printer, one sheet per image. All images are collected and checked
 * before the painter begins, so a reading error throws while nothing has been sent. The page sizes
 * come from the image sizes and the DPI they were drawn at. Counting pages, in contrast, loads the
 * document in the calling process.
 */
#include "pdf_page_printer.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <poppler-qt6.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <dlfcn.h>

#include "services/pdf_page_run.h"

namespace PdfPagePrinter {

namespace {

using namespace std::chrono_literals;

constexpr double kMaxRenderDpi = 300.0;
// As the program bounds its own reading of a PDF's pages.
const PdfPageRun::Bounds kBounds{20s, 10min, qint64(2) << 30};

// The page reader that the build puts beside this part.
QString readerProgram()
{
    // dladdr on a function of this library yields the library's own file, not the program's, so
    // the reader is looked for in the folder this code was loaded from.
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&PdfPagePrinter::print), &info) == 0 ||
        !info.dli_fname) {
        // Without a known path only the bare name is left.
        return QStringLiteral("pdf-pages");
    }
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname))
        .dir()
        .filePath(QStringLiteral("pdf-pages"));
}

QPageLayout layoutFor(const QSizeF& points)
{
    // QPageSize is given in portrait and the layout turns it: 842 x 595 points becomes a 595 x 842
    // page with landscape orientation. ExactMatch keeps a nearly standard size from being snapped
    // to the standard one.
    const bool landscape = points.width() > points.height();
    const QSizeF portrait = landscape ? points.transposed() : points;
    return QPageLayout(QPageSize(portrait, QPageSize::Point, QString(), QPageSize::ExactMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

}  // namespace

int pageCount(const QByteArray& pdfBytes)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdfBytes);
    // A locked document and one without pages count as unreadable too, so callers need only test
    // for a result below 1.
    if (!document || document->isLocked() || document->numPages() < 1) {
        return -1;
    }
    return document->numPages();
}

void print(const QByteArray& pdfBytes, QPrinter& printer)
{
    // Every page is drawn before the job starts, in a process of its own within the bounds: a
    // file poppler works on for ever ends there, and no half job reaches the printer.
    const double dpi = std::min(double(printer.resolution()), kMaxRenderDpi);
    QList<QImage> pages;
    const PdfPageRun::Result read = PdfPageRun::run(
        readerProgram(), PdfPageRun::kImage, int(dpi), pdfBytes, kBounds,
        [&pages](const QByteArray& png) { pages.append(QImage::fromData(png, "PNG")); });
    if (read.outcome == PdfPageRun::Outcome::TooHeavy) {
        throw std::runtime_error(
            "PDF okunamadı: sayfaları süre ya da bellek sınırı içinde okunamadı.");
    }
    // A PNG that does not decode leaves a null image in the list; one such page refuses the whole
    // job.
    if (read.outcome != PdfPageRun::Outcome::Read || pages.isEmpty() ||
        std::any_of(pages.cbegin(), pages.cend(),
                    [](const QImage& page) { return page.isNull(); })) {
        throw std::runtime_error("PDF okunamadı.");
    }

    printer.setFullPage(true);
    QPainter painter;
    for (qsizetype index = 0; index < pages.size(); ++index) {
        const QImage& image = pages.at(index);
        // Pixels back to points: 2480 pixels drawn at 300 DPI are 2480 * 72 / 300 = 595.2 points.
        // The layout has to be set before begin() or newPage(), since it applies to the page these
        // start.
        printer.setPageLayout(layoutFor(QSizeF(image.size()) * (72.0 / dpi)));
        if (index == 0) {
            if (!painter.begin(&printer)) {
                throw std::runtime_error("Yazıcı başlatılamadı.");
            }
        } else {
            printer.newPage();
        }
        // Measured at the printer's resolution, which may exceed the drawing DPI: on a 1200 DPI
        // printer an image drawn at 300 DPI is scaled up four times to fill the sheet.
        const QRect target = printer.pageLayout().fullRectPixels(printer.resolution());
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(target.size())), image);
    }
    painter.end();
}

}  // namespace PdfPagePrinter
