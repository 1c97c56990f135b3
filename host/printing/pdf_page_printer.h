#pragma once

#include <QByteArray>
#include <QString>

class QPrinter;

// Prints the pages of a PDF file on a printer: each page is rendered by poppler at the
// printer's resolution (at most 300 DPI), in the page reader beside this part and within its
// time and memory bounds, onto a sheet of the page's own size.
namespace PdfPagePrinter {

// Throws std::runtime_error with a Turkish message when the bytes are no readable PDF (or
// their pages do not read within the bounds) or the printer cannot be started.
void print(const QByteArray& pdfBytes, QPrinter& printer);

// Number of pages, or -1 when the bytes are no readable PDF.
int pageCount(const QByteArray& pdfBytes);

}  // namespace PdfPagePrinter
