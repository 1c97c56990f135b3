/*
 * Places one decoded image in a box as a single Image item. The fit decides whether the target
 * rectangle shrinks inside the box or the source rectangle is cut.
 */
#include "engine/pdf/pdf_image.h"

#include <algorithm>

#include "utils/photo_reader.h"

PdfImage::PdfImage(const QByteArray& bytes, double width, double height, Fit fit)
    : PdfImage(PhotoReader::fromBytes(
                   bytes, PhotoReader::printPixels(QSizeF(width, height)),
                   fit == Fit::Cover ? PhotoReader::Fit::Cover : PhotoReader::Fit::Contain),
               width, height, fit)
{}

PdfImage::PdfImage(QImage image, double width, double height, Fit fit)
    : m_image(std::move(image)), m_width(width), m_height(height), m_fit(fit)
{}

PdfLayout PdfImage::layout(const PdfContext&, double width) const
{
    PdfLayout result;
    // A narrow parent narrows the box, but its height stays.
    result.width = std::min(m_width, width);
    result.height = m_height;
    // Returning here keeps the box's space and avoids dividing by a zero size below.
    if (m_image.isNull() || m_image.width() == 0 || m_image.height() == 0) {
        return result;
    }
    const double boxWidth = result.width;
    const double imageWidth = m_image.width();
    const double imageHeight = m_image.height();
    PdfItem item;
    item.kind = PdfItem::Kind::Image;
    item.image = m_image;
    if (m_fit == Fit::Contain) {
        // The smaller scale fits both sides: 200 × 100 in a 100 × 100 box scales by 0.5 to 100 ×
        // 50, placed 25 down.
        const double scale = std::min(boxWidth / imageWidth, m_height / imageHeight);
        const double w = imageWidth * scale;
        const double h = imageHeight * scale;
        item.rect = QRectF((boxWidth - w) / 2, (m_height - h) / 2, w, h);
        item.source = QRectF(0, 0, imageWidth, imageHeight);
    } else {
        // The larger scale covers both sides: the same image scales by 1, and its source is the
        // 100 × 100 part starting at x = 50.
        const double scale = std::max(boxWidth / imageWidth, m_height / imageHeight);
        const double w = boxWidth / scale;
        const double h = m_height / scale;
        item.rect = QRectF(0, 0, boxWidth, m_height);
        item.source = QRectF((imageWidth - w) / 2, (imageHeight - h) / 2, w, h);
    }
    result.items.append(item);
    return result;
}
