#pragma once

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

// A JPEG as a phone writes one taken sideways: the pixels are stored lying down and an EXIF
// orientation says how to turn them. Stored, its left half is red and its right half blue;
// with orientation 6 (turn a quarter clockwise) it stands upright with red on top, blue below.
namespace OrientedPhoto {

QByteArray jpeg(const QSize& stored = QSize(400, 200), quint16 orientation = 6);
// The photo saved at `path`; its path.
QString save(const QString& path, const QSize& stored = QSize(400, 200), quint16 orientation = 6);

// Where the photo's red and blue lie in `area` of a drawing of it: upright when the red is above
// the blue, as a quarter turn clockwise puts it, and not beside it.
bool drawnUpright(const QImage& drawing, const QRect& area = QRect());
// The same told in words, for a failing test.
QString describe(const QImage& drawing, const QRect& area = QRect());

}  // namespace OrientedPhoto
