/*
 * Draws a person as a round pixmap, from the photo when it can be read and otherwise from initials
 * on a filled circle. The pixmap and the photo are sized in device pixels, while painting uses
 * logical ones, because the pixmap carries the ratio.
 */
#include "widgets/person_avatar.h"

#include <QFileInfo>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include "models/employee.h"
#include "utils/photo_reader.h"
#include "utils/turkish_text.h"

namespace {

// The first whole letter of a word as it is drawn: "Ş" of "S" + U+0327, an emoji with both of
// its halves.
QString firstLetter(const QString& word)
{
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, word);
    // Gives -1 when there is no further boundary; the word is then returned whole.
    const qsizetype end = letters.toNextBoundary();
    return word.left(end > 0 ? end : word.size());
}

}  // namespace

QString PersonAvatar::initials(const QString& fullName)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words =
        TurkishText::composed(fullName).trimmed().split(blanks, Qt::SkipEmptyParts);
    if (words.isEmpty()) {
        return QStringLiteral("?");
    }
    if (words.size() == 1) {
        return TurkishText::toUpper(firstLetter(words.first()));
    }
    // Words in between are skipped: "bir iki üç" gives "BÜ".
    return TurkishText::toUpper(firstLetter(words.first()) + firstLetter(words.last()));
}

QPixmap PersonAvatar::pixmap(const Employee& person, int radius, qreal dpr)
{
    const int side = radius * 2;
    // Radius 20 at a ratio of 2 makes a side of 40 and a pixmap of 80 x 80.
    QPixmap out(QSize(side, side) * dpr);
    out.setDevicePixelRatio(dpr);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, side, side));

    QImage photo;
    if (!person.photoPath.isEmpty() && QFileInfo::exists(person.photoPath)) {
        photo =
            PhotoReader::read(person.photoPath, QSize(side, side) * dpr, PhotoReader::Fit::Cover);
    }
    // A file that exists but cannot be read leaves the image null and falls through to the
    // initials.
    if (!photo.isNull()) {
        painter.setClipPath(circle);
        const QImage scaled = photo.scaled(QSize(side, side) * dpr, Qt::KeepAspectRatioByExpanding,
                                           Qt::SmoothTransformation);
        // Cuts the middle square out: for a scaled image of 160 x 80 and a square of 80, it starts
        // at (160 - 80) / 2 = 40 across and 0 down.
        QRectF source((scaled.width() - side * dpr) / 2, (scaled.height() - side * dpr) / 2,
                      side * dpr, side * dpr);
        painter.drawImage(QRectF(0, 0, side, side), scaled, source);
        return out;
    }
    painter.fillPath(circle, QColor::fromRgba(static_cast<QRgb>(person.color)));
    QFont font = painter.font();
    // Four fifths of the radius, at least 8: radius 20 gives 16, radius 8 gives 6 and is raised to
    // 8.
    font.setPixelSize(qMax(8, radius * 4 / 5));
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, initials(person.fullName));
    return out;
}
