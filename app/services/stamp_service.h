#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>

// Puts a stamp line at the foot of every page of a PDF: a white band over the bottom of the
// page and a short red text in it. The pages keep their own sizes and their content stays as
// it was (vector), only the band hides the strip under it. The input is never changed.
class StampService {
public:
    // In points, measured from the page's bottom edge in its own coordinate space.
    static constexpr double kBandHeight = 20;
    static constexpr double kTextInset = 8;
    static constexpr double kTextTop = 16;
    static constexpr double kTextBottom = 2;
    static constexpr double kTextPointSize = 9;
    static QColor textColor() { return QColor(198, 40, 40); }

    // The stamped document's bytes. Bytes that are not a readable PDF, a missing font or a
    // failed write throw AppError; nothing partial is returned.
    static QByteArray stamp(const QByteArray& pdf, const QString& text);
};
