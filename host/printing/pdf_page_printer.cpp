#include "pdf_page_printer.h"

#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#include <poppler-qt6.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace PdfPagePrinter {

namespace {

constexpr double kMaxRenderDpi = 300.0;

std::unique_ptr<Poppler::Document> load(const QByteArray& pdfBytes)
{
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdfBytes);
    if (!document || document->isLocked() || document->numPages() < 1) {
        return nullptr;
    }
    document->setRenderHint(Poppler::Document::Antialiasing, true);
    document->setRenderHint(Poppler::Document::TextAntialiasing, true);
    return document;
}

QPageLayout layoutFor(const Poppler::Page& page)
{
    const QSizeF points = page.pageSizeF();
    const bool landscape = points.width() > points.height();
    const QSizeF portrait = landscape ? points.transposed() : points;
    return QPageLayout(QPageSize(portrait, QPageSize::Point, QString(), QPageSize::ExactMatch),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

}  // namespace

int pageCount(const QByteArray& pdfBytes)
{
    const auto document = load(pdfBytes);
    return document ? document->numPages() : -1;
}

void print(const QByteArray& pdfBytes, QPrinter& printer)
{
    const auto document = load(pdfBytes);
    if (!document) {
        throw std::runtime_error("PDF okunamadı.");
    }
    printer.setFullPage(true);
    std::unique_ptr<Poppler::Page> first(document->page(0));
    printer.setPageLayout(layoutFor(*first));

    QPainter painter;
    if (!painter.begin(&printer)) {
        throw std::runtime_error("Yazıcı başlatılamadı.");
    }
    const double dpi = std::min(double(printer.resolution()), kMaxRenderDpi);
    for (int index = 0; index < document->numPages(); ++index) {
        std::unique_ptr<Poppler::Page> page(document->page(index));
        if (!page) {
            continue;
        }
        if (index > 0) {
            printer.setPageLayout(layoutFor(*page));
            printer.newPage();
        }
        const QImage image = page->renderToImage(dpi, dpi);
        const QRect target = printer.pageLayout().fullRectPixels(printer.resolution());
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(target.size())), image);
    }
    painter.end();
}

}  // namespace PdfPagePrinter
