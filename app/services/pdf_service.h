#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Reads PDFs for the intake and cuts pages out of them. A damaged, password-protected or
// endlessly slow PDF never brings the program down or holds it: both operations throw
// PdfError (a FormatError) saying why.
class PdfService {
public:
    static const QString kUnreadable;

    // The file's bytes; throws AppError when it cannot be read.
    static QByteArray readFile(const QString& path);

    // The trimmed text of each page, in page order; read in a process of its own within a time
    // and memory bound (PdfPageReader).
    static QStringList extractPagesText(const QByteArray& pdf);

    // A new PDF holding the given zero-based pages in the given order, each at its own size;
    // indexes outside the document are skipped. `pageCount` is the number of pages the
    // indexes were counted in (the page texts'), when known. Throws PdfError(PagesLost) rather
    // than give pages other than those asked for, and AppError when none is left.
    static QByteArray extractPages(const QByteArray& pdf, const QList<int>& pageIndexes,
                                   std::optional<int> pageCount = std::nullopt);
};
