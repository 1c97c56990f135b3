/*
 * Decodes pictures upright and no larger than their place needs. read() and fromBytes() only wrap
 * their source in a device; fromDevice() does the work for both. It asks the reader for the stored
 * size and orientation, sets the decode size before any pixel is read, and for Cover cuts the
 * decoded picture around its centre.
 */
#include "utils/photo_reader.h"

#include <QBuffer>
#include <QFile>
#include <QImageIOHandler>
#include <QImageReader>

#include <algorithm>
#include <cmath>

namespace {

// The size to decode at, upright, for a picture of `shown` pixels upright.
QSize decodedSize(const QSize& shown, const QSize& bound, PhotoReader::Fit fit)
{
    if (bound.isEmpty() || shown.isEmpty()) {
        return shown;
    }
    const double across = double(bound.width()) / shown.width();
    const double down = double(bound.height()) / shown.height();
    // Cover takes the larger ratio so that both sides reach the bound; Contain takes the smaller
    // so that neither side needs more than it.
    const double scale =
        fit == PhotoReader::Fit::Cover ? std::max(across, down) : std::min(across, down);
    if (scale >= 1) {
        return shown;
    }
    // Rounding up keeps a thin side from vanishing: a 1000×3 strip contained in 100×100 decodes at
    // 100×1.
    return QSize(std::max(1, int(std::ceil(shown.width() * scale))),
                 std::max(1, int(std::ceil(shown.height() * scale))));
}

}  // namespace

QImage PhotoReader::read(const QString& path, const QSize& bound, Fit fit)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return fromDevice(&file, bound, fit);
}

QImage PhotoReader::fromBytes(const QByteArray& bytes, const QSize& bound, Fit fit)
{
    // QBuffer wants a pointer to a non-const array; this copy shares the bytes and, opened for
    // reading only, is not written to.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    return fromDevice(&buffer, bound, fit);
}

QImage PhotoReader::fromDevice(QIODevice* device, const QSize& bound, Fit fit)
{
    QImageReader reader(device);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    // When the size cannot be told before decoding, the picture is read at its full size; the cut
    // for Cover below still applies.
    if (stored.isValid()) {
        // The scaled size is taken before the picture is turned: a quarter turn swaps it.
        const bool turned = reader.transformation() & QImageIOHandler::TransformationRotate90;
        const QSize shown = turned ? stored.transposed() : stored;
        const QSize decoded = decodedSize(shown, bound, fit);
        if (decoded != shown) {
            reader.setScaledSize(turned ? decoded.transposed() : decoded);
        }
    }
    QImage image = reader.read();
    if (image.isNull() || fit != Fit::Cover || bound.isEmpty()) {
        return image;
    }
    // The bound's shape, as large as the picture gives up to the bound.
    const QSize cut = bound.scaled(image.size(), Qt::KeepAspectRatio).boundedTo(bound);
    if (cut == image.size()) {
        return image;
    }
    // A 400×200 picture covering 100×100 decodes at 200×100, and the middle 100×100 is taken from
    // x = 50. An 80×40 one is not enlarged and gives its middle 40×40.
    return image.copy((image.width() - cut.width()) / 2, (image.height() - cut.height()) / 2,
                      cut.width(), cut.height());
}

QSize PhotoReader::printPixels(const QSizeF& points)
{
    // Rounded up so that the box is never short of a pixel: 10 points take 41.67, so 42.
    return QSize(int(std::ceil(points.width() * kPrintPixelsPerPoint)),
                 int(std::ceil(points.height() * kPrintPixelsPerPoint)));
}
