#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

class QIODevice;

// Every picture the program draws is read here: turned upright as its EXIF orientation says
// (a phone photo taken sideways) and scaled down while it is decoded to what its place shows,
// so that a phone's 12-megapixel photo never sits in memory whole.
class PhotoReader {
public:
    // Contain: the whole picture inside the bound. Cover: the picture fills the bound and is
    // cut to it, centred.
    enum class Fit { Contain, Cover };

    // What a print shows sharp: pixels per point at 300 dots per inch.
    static constexpr double kPrintPixelsPerPoint = 300.0 / 72.0;

    // The picture upright, never larger than `bound` needs (an empty bound keeps its own size);
    // a picture smaller than the bound is not enlarged. Null when it cannot be read as a picture.
    static QImage read(const QString& path, const QSize& bound = {}, Fit fit = Fit::Contain);
    static QImage fromBytes(const QByteArray& bytes, const QSize& bound = {},
                            Fit fit = Fit::Contain);
    static QImage fromDevice(QIODevice* device, const QSize& bound = {}, Fit fit = Fit::Contain);

    // The pixels a box of `points` takes when printed.
    static QSize printPixels(const QSizeF& points);
};
