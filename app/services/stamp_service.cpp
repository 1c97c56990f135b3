/*
 * Puts a line of text on a white band at the bottom of the pages of a PDF. stamp reads the page
 * boxes with qpdf, drawOverlay draws one overlay page for each box with Qt, and stamp then places
 * each overlay page on its source page as a form XObject. The two page lists are matched by index
 * alone, so drawOverlay has to keep order and count. An AppError passes through, while other
 * standard exceptions become a PdfError.
 */
#include "services/stamp_service.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>
#include <string>
#include <vector>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "engine/pdf/pdf_error.h"
#include "engine/pdf/qpdf_pages.h"
#include "engine/report_fonts.h"
#include "utils/app_error.h"

namespace {

// A page's media box in points; left and bottom are kept because a box need not start at 0, 0.
struct PageBox {
    double left;
    double bottom;
    double width;
    double height;
};

// One overlay page per source page, drawn by Qt. Qt writes whole points, so each overlay
// page is the source page rounded up; it is placed with its bottom-left corner on the
// source page's, and what sticks out above or right falls outside the page.
QByteArray drawOverlay(const std::vector<PageBox>& boxes, const QString& text)
{
    const ReportFonts fonts;
    QFont font(fonts.faces().regular);
    font.setPointSizeF(StampService::kTextPointSize);

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // At 72 dots per inch one painter unit is one point, so box sizes and constants need no
    // scaling.
    writer.setResolution(72);
    writer.setPageMargins(QMarginsF());
    QPainter painter;
    for (size_t index = 0; index < boxes.size(); ++index) {
        const PageBox& box = boxes[index];
        // A page of 595.28 by 841.89 is drawn as 596 by 842.
        const QSizeF drawn(std::ceil(box.width), std::ceil(box.height));
        // Has to come before begin or newPage, since a size applies to the page started next.
        writer.setPageSize(QPageSize(drawn, QPageSize::Point, QString(), QPageSize::ExactMatch));
        if (index == 0) {
            if (!painter.begin(&writer)) {
                throw AppError(QStringLiteral("Damga çizilemedi."));
            }
        } else {
            writer.newPage();
        }
        // The painter's y runs downward, so the lower edge lies at the full height and distances
        // from the bottom are subtracted from it.
        const double bottom = drawn.height();
        painter.fillRect(
            QRectF(0, bottom - StampService::kBandHeight, drawn.width(), StampService::kBandHeight),
            Qt::white);
        painter.setFont(font);
        painter.setPen(StampService::textColor());
        // The width comes from the source box and not the rounded page, so the right inset is true
        // to the real page.
        const QRectF textBox(StampService::kTextInset, bottom - StampService::kTextTop,
                             box.width - 2 * StampService::kTextInset,
                             StampService::kTextTop - StampService::kTextBottom);
        // The clip cuts off text that does not fit; restore lifts it before the next page's band
        // is filled.
        painter.save();
        painter.setClipRect(textBox);
        painter.drawText(textBox, Qt::AlignLeft | Qt::AlignTop, text);
        painter.restore();
    }
    // Ending the painter writes the rest of the PDF into the buffer, so it must precede the
    // return. Without boxes it was never begun.
    if (painter.isActive()) {
        painter.end();
    }
    return bytes;
}

QString formatNumber(double value)
{
    // PDF numbers have no exponent form, so the notation is fixed: 12.5 gives 12.500.
    return QString::number(value, 'f', 3);
}

}  // namespace

QByteArray StampService::stamp(const QByteArray& pdf, const QString& text)
{
    try {
        QPDF document;
        QpdfPages::open(document, pdf, QString(), QpdfPages::Recovery::Attempt);
        std::vector<QPDFPageObjectHelper> all = QpdfPages::pagesOf(document, QString());
        std::vector<PageBox> boxes;
        boxes.reserve(all.size());
        for (QPDFPageObjectHelper& page : all) {
            const QPDFObjectHandle::Rectangle r = page.getMediaBox().getArrayAsRectangle();
            // A box may name its corners in either order: 595 842 0 0 still gives left 0, bottom
            // 0, width 595 and height 842.
            boxes.push_back({std::min(r.llx, r.urx), std::min(r.lly, r.ury),
                             std::abs(r.urx - r.llx), std::abs(r.ury - r.lly)});
        }

        const QByteArray overlayBytes = drawOverlay(boxes, text);
        QPDF overlay;
        overlay.setSuppressWarnings(true);
        overlay.processMemoryFile("damga.pdf", overlayBytes.constData(),
                                  size_t(overlayBytes.size()));
        std::vector<QPDFPageObjectHelper> stamps = QPDFPageDocumentHelper(overlay).getAllPages();

        for (size_t index = 0; index < all.size(); ++index) {
            QPDFPageObjectHelper& page = all[index];
            // The form belongs to the overlay document and must be copied before this one can
            // refer to it. With too few overlay pages, at() throws and the caller gets the Damaged
            // error.
            QPDFObjectHandle form =
                document.copyForeignObject(stamps.at(index).getFormXObjectForPage());
            // With true, inherited or shared resources are first replaced by the page's own
            // shallow copy, so a key set in it stays with this page.
            QPDFObjectHandle resources = page.getAttribute("/Resources", true);
            if (!resources.isDictionary()) {
                resources = QPDFObjectHandle::newDictionary();
                page.getObjectHandle().replaceKey("/Resources", resources);
            }
            QPDFObjectHandle xobjects = resources.getKey("/XObject");
            if (!xobjects.isDictionary()) {
                xobjects = QPDFObjectHandle::newDictionary();
                resources.replaceKey("/XObject", xobjects);
            }
            std::string name = "/OrvStamp";
            // Names in use are passed over: a page that already has /OrvStamp gets /OrvStamp1.
            for (int suffix = 1; xobjects.hasKey(name); ++suffix) {
                name = "/OrvStamp" + std::to_string(suffix);
            }
            xobjects.replaceKey(name, form);
            // The page's own drawing is closed in q … Q so that a state it leaves behind
            // cannot move the band.
            page.addPageContents(QPDFObjectHandle::newStream(&document, "q\n"), true);
            // The overlay starts at 0, 0, so cm moves it to the box's corner: left 10 and bottom
            // 20 give "1 0 0 1 10.000 20.000 cm". The leading line break keeps Q apart from the
            // page's last token.
            const std::string place =
                QStringLiteral("\nQ\nq 1 0 0 1 %1 %2 cm %3 Do Q\n")
                    .arg(formatNumber(boxes[index].left), formatNumber(boxes[index].bottom),
                         QString::fromStdString(name))
                    .toStdString();
            // Appended after the page's own content, so the band covers what lies under it.
            page.addPageContents(QPDFObjectHandle::newStream(&document, place), false);
        }
        return QpdfPages::write(document, int(all.size()));
    } catch (const AppError&) {
        throw;
    } catch (const std::exception&) {
        throw PdfError(PdfError::Reason::Damaged);
    }
}
