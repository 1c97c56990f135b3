/*
 * Makes a two-coloured JPEG with an EXIF orientation and judges from a drawing of it whether the
 * orientation was applied. The check needs no exact pixels: centres averages the positions of red
 * and of blue, and drawnUpright and describe both work from those averages.
 */
#include "support/oriented_photo.h"

#include <QBuffer>
#include <QColor>
#include <QPointF>

#include <cmath>

#include "support/file_fixture.h"

namespace OrientedPhoto {

namespace {

// An APP1 segment holding a one-entry EXIF block (little-endian TIFF) with the orientation.
QByteArray exifSegment(quint16 orientation)
{
    // The lengths are given throughout because the literals contain null bytes, at which they
    // would otherwise end.
    QByteArray tiff("II*\0\x08\0\0\0", 8);
    tiff += QByteArray("\x01\0", 2);
    tiff += QByteArray("\x12\x01\x03\0\x01\0\0\0", 8);
    tiff += char(orientation & 0xff);
    tiff += char(orientation >> 8);
    // Two bytes fill up the four-byte value field, the other four say that no further directory
    // follows.
    tiff += QByteArray("\0\0\0\0\0\0", 6);
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    // The length counts its own two bytes but not the marker, and is big-endian, unlike the TIFF
    // block: 6 + 26 + 2 = 34.
    const int length = int(body.size()) + 2;
    return QByteArray("\xff\xe1", 2) + char(length >> 8) + char(length & 0xff) + body;
}

// Sums while scanning, averages afterwards. With a count of 0 the point stays at (0, 0) and means
// nothing.
struct Centres {
    QPointF red;
    QPointF blue;
    int redCount = 0;
    int blueCount = 0;
};

Centres centres(const QImage& drawing, const QRect& area)
{
    // A null area means the whole drawing; any other is clipped so that no pixel outside is read.
    const QRect box = area.isNull() ? drawing.rect() : area.intersected(drawing.rect());
    Centres found;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QColor c = drawing.pixelColor(x, y);
            // The margins admit the drawn 220 after JPEG loss and scaling, but leave out white and
            // the mixed seam between the halves.
            if (c.red() > 180 && c.green() < 80 && c.blue() < 80) {
                found.red += QPointF(x, y);
                ++found.redCount;
            } else if (c.blue() > 180 && c.red() < 80 && c.green() < 80) {
                found.blue += QPointF(x, y);
                ++found.blueCount;
            }
        }
    }
    if (found.redCount > 0) {
        found.red /= found.redCount;
    }
    if (found.blueCount > 0) {
        found.blue /= found.blueCount;
    }
    return found;
}

}  // namespace

QByteArray jpeg(const QSize& stored, quint16 orientation)
{
    QImage image(stored, QImage::Format_RGB32);
    image.fill(QColor(220, 0, 0));
    for (int y = 0; y < stored.height(); ++y) {
        for (int x = stored.width() / 2; x < stored.width(); ++x) {
            image.setPixelColor(x, y, QColor(0, 0, 220));
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    // Right after the start-of-image marker, where cameras put it.
    return bytes.left(2) + exifSegment(orientation) + bytes.mid(2);
}

QString save(const QString& path, const QSize& stored, quint16 orientation)
{
    FileFixture::write(path, jpeg(stored, orientation));
    return path;
}

bool drawnUpright(const QImage& drawing, const QRect& area)
{
    const Centres found = centres(drawing, area);
    if (found.redCount == 0 || found.blueCount == 0) {
        return false;
    }
    // For the default photo drawn 200 by 400 the centres lie about (0, 200) apart, which passes;
    // left lying they are (200, 0) apart and 0 > 400 fails. Upside down, y is negative and fails
    // too.
    const QPointF apart = found.blue - found.red;
    return apart.y() > 2 * std::abs(apart.x()) && apart.y() > 1;
}

QString describe(const QImage& drawing, const QRect& area)
{
    const Centres found = centres(drawing, area);
    return QStringLiteral("red %1 px around (%2, %3), blue %4 px around (%5, %6)")
        .arg(found.redCount)
        .arg(found.red.x(), 0, 'f', 0)
        .arg(found.red.y(), 0, 'f', 0)
        .arg(found.blueCount)
        .arg(found.blue.x(), 0, 'f', 0)
        .arg(found.blue.y(), 0, 'f', 0);
}

}  // namespace OrientedPhoto
