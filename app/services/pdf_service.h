#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Reads PDFs for the intake and cuts pages out of them. A damaged or password-protected
// PDF never brings the program down: both operations throw FormatError with kUnreadable.
class PdfService {
public:
    static const QString kUnreadable;

    // The file's bytes; throws AppError when it cannot be read.
    static QByteArray readFile(const QString& path);

    // The trimmed text of each page, in page order.
    static QStringList extractPagesText(const QByteArray& pdf);

    // A new PDF holding the given zero-based pages in the given order, each at its own size;
    // indexes outside the document are skipped.
    static QByteArray extractPages(const QByteArray& pdf, const QList<int>& pageIndexes);
};
