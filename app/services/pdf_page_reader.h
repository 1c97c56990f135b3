#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "services/pdf_page_run.h"

// Reads the pages of a PDF with poppler in a process of its own, the program "pdf-pages" beside
// the program's parts: a file that makes poppler spin or swell for ever costs the program
// neither its time nor its memory. The next page must arrive within a time bound, the whole
// file within another, and the process may not take more than a memory bound; past a bound it
// is ended and the file is unreadable. The process is kept for the next file (PdfPageRun), so
// the normal path pays no process start. Throws PdfError: TooHeavy past a bound,
// PasswordProtected, Damaged, or PagesLost for a PDF in which poppler finds no page.
class PdfPageReader {
public:
    using Limits = PdfPageRun::Bounds;
    static const Limits kLimits;

    // Each page's text as poppler gives it, in page order.
    static QStringList texts(const QByteArray& pdf);
    // Each page drawn at `dpi` as PNG bytes, in page order.
    static QList<QByteArray> images(const QByteArray& pdf, int dpi);

    // The reading program; by default "data/parts/pdf-pages" beside the running program. Tests
    // and benchmarks name their build's, or a stand-in.
    static QString program();
    static void setProgram(const QString& path);
    // The bounds; kLimits unless a test sets tighter ones.
    static Limits limits();
    static void setLimits(const Limits& limits);
};
